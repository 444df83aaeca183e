#include "engine/net/Gzip.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

std::string Noise(size_t n) {  // poorly compressible bytes, zeros included
    std::string s(n, '\0');
    uint32_t x = 12345;
    for (char& c : s) c = static_cast<char>((x = x * 1103515245u + 12345u) >> 24);
    return s;
}

TEST(Gzip, RoundTrip) {
    for (const std::string& bytes : {std::string(), std::string("{\"G\":{}}"), std::string("a\0b\xff", 4), Noise(300000),
                                     std::string(1 << 20, 'z')}) {
        SCOPED_TRACE(bytes.size());
        EXPECT_EQ(Gzip::Inflate(Gzip::Compress(bytes)), bytes);
    }
}

TEST(Gzip, ConcatenatedMembersInflateToTheirConcatenation) {
    EXPECT_EQ(Gzip::Inflate(Gzip::Compress("first,") + Gzip::Compress("second")), "first,second");
}

TEST(Gzip, CapAllowsExactlyItsSize) {
    std::string gz = Gzip::Compress(std::string(1000, 'a'));
    EXPECT_EQ(Gzip::Inflate(gz, 1000), std::string(1000, 'a'));
    EXPECT_EQ(Gzip::Inflate(gz, 999), std::nullopt);
}

TEST(Gzip, BadStreamsGiveNothing) {
    const std::string good = Gzip::Compress(Noise(5000));
    auto flipped = [&](size_t at) {
        std::string s = good;
        s[at] = static_cast<char>(s[at] ^ 0x55);
        return s;
    };
    struct Case {
        const char* name;
        std::string bytes;
        size_t cap = Gzip::kMaxInflated;
    };
    for (const Case& c : {Case{"empty", ""},
                          Case{"not gzip", "{\"G\":{}}"},
                          Case{"zlib rather than gzip", std::string("\x78\x9c\x03\x00\x00\x00\x00\x01", 8)},
                          Case{"header only", good.substr(0, 10)},
                          Case{"truncated", good.substr(0, good.size() - 5)},
                          Case{"corrupt data", flipped(good.size() / 2)},
                          Case{"corrupt checksum", flipped(good.size() - 6)},
                          Case{"garbage after the member", good + "junk"},
                          Case{"inflates past the cap", Gzip::Compress(std::string(100000, 'a')), 99999}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Gzip::Inflate(c.bytes, c.cap), std::nullopt);
    }
}

}  // namespace
