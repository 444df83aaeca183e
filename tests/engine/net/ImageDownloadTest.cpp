#include "LoopbackServer.h"

#include "engine/net/ImageDownload.h"

#include <optional>

using namespace engine;

namespace {

const std::string kPng("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);

class ImageDownloadTest : public nettest::NetTest {
protected:
    void SetUp() override {
        server.http().Get("/img.png", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(kPng, "image/png");
        });
        server.Start();
    }
};

TEST_F(ImageDownloadTest, HandsOverTheBytesOrNothing) {
    struct Case {
        const char* path;
        size_t maxBytes;
        std::optional<std::string> bytes;
    };
    for (const Case& c : {Case{"/img.png", ImageDownload::kMaxBytes, kPng},
                          Case{"/missing.png", ImageDownload::kMaxBytes, {}},
                          Case{"/img.png", 8, {}}}) {
        SCOPED_TRACE(c.path);
        int calls = 0;
        std::optional<std::string> got;
        auto r = ImageDownload::Start(server.Url(c.path), [&](std::optional<std::string> bytes) {
            ++calls;
            got = std::move(bytes);
        }, c.maxBytes);
        ASSERT_TRUE(Finish(r));
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(got, c.bytes);
    }
}

}  // namespace
