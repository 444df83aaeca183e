#include "LoopbackServer.h"

#include <cstdlib>
#include <filesystem>

using namespace engine;

namespace {

namespace fs = std::filesystem;

// A self-signed certificate for 127.0.0.1, made once for this suite.
fs::path g_dir;

class HttpsTest : public nettest::NetTest {
protected:
    static void SetUpTestSuite() {
        char pattern[] = "/tmp/engine-https-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        g_dir = pattern;
        std::string command = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1"
                              " -addext subjectAltName=IP:127.0.0.1 -keyout " + (g_dir / "key.pem").string() +
                              " -out " + (g_dir / "cert.pem").string() + " 2>/dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0);
    }
    static void TearDownTestSuite() { fs::remove_all(g_dir); }

    HttpsTest()
        : NetTest(std::make_unique<httplib::SSLServer>((g_dir / "cert.pem").c_str(), (g_dir / "key.pem").c_str())) {}

    void SetUp() override {
        ASSERT_TRUE(server.http().is_valid());
        server.http().Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("secure hi", "text/plain");
        });
        server.Start();
    }
    void TearDown() override {
        HttpClient::SetCaBundle("");
        NetTest::TearDown();
    }
};

TEST_F(HttpsTest, CertificateAndHostNameAreVerified) {
    struct Case {
        const char* name;
        bool trustOurCertificate;
        const char* host;
        bool succeeds;
    };
    for (const Case& c : {Case{"trusted certificate, matching address", true, "127.0.0.1", true},
                          Case{"certificate not trusted", false, "127.0.0.1", false},
                          Case{"host name not in the certificate", true, "localhost", false}}) {
        SCOPED_TRACE(c.name);
        HttpClient::SetCaBundle(c.trustOurCertificate ? (g_dir / "cert.pem").string() : "");
        auto r = HttpClient::Get(server.Url("/hello", "https", c.host));
        ASSERT_TRUE(Finish(r));
        if (c.succeeds) {
            EXPECT_FALSE(r->failed()) << r->error();
            EXPECT_EQ(r->text(), "secure hi");
        } else {
            EXPECT_TRUE(r->networkError());
            EXPECT_NE(r->error().find("SSL"), std::string::npos) << r->error();
            EXPECT_EQ(r->body(), "");
        }
    }
}

}  // namespace
