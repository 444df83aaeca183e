#include "engine/render/Utf8.h"

namespace engine {

std::u32string DecodeUtf8(std::string_view s) {
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    std::u32string out;
    out.reserve(s.size());
    auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    size_t i = 0;
    while (i < s.size()) {
        unsigned char b = byte(i);
        int extra;
        char32_t c;
        if (b < 0x80) { extra = 0; c = b; }
        else if ((b & 0xe0) == 0xc0) { extra = 1; c = b & 0x1f; }
        else if ((b & 0xf0) == 0xe0) { extra = 2; c = b & 0x0f; }
        else if ((b & 0xf8) == 0xf0) { extra = 3; c = b & 0x07; }
        else { out.push_back(0xfffd); ++i; continue; }
        size_t n = 1;
        for (; static_cast<int>(n) <= extra && i + n < s.size() && (byte(i + n) & 0xc0) == 0x80; ++n)
            c = (c << 6) | (byte(i + n) & 0x3f);
        bool ok = static_cast<int>(n) > extra && c >= kMin[extra] && c <= 0x10ffff && (c < 0xd800 || c > 0xdfff);
        out.push_back(ok ? c : 0xfffd);
        i += n;
    }
    return out;
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xc0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3f)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xe0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3f)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3f)));
    } else {
        out.push_back(static_cast<char>(0xf0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3f)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3f)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3f)));
    }
}

}  // namespace engine
