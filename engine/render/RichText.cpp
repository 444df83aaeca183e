#include "engine/render/RichText.h"

#include <algorithm>
#include <charconv>

namespace engine {

namespace {

std::optional<Color> ParseColor(std::string_view hex) {
    if (hex.empty() || hex[0] != '#' || (hex.size() != 7 && hex.size() != 9)) return std::nullopt;
    uint32_t v = 0;
    auto [end, ec] = std::from_chars(hex.data() + 1, hex.data() + hex.size(), v, 16);
    if (ec != std::errc() || end != hex.data() + hex.size()) return std::nullopt;
    if (hex.size() == 7) return Color::Rgb(v);
    return Color::Rgb(v >> 8, static_cast<float>(v & 0xff) / 255.f);
}

FontStyle Combine(FontStyle base, bool bold, bool italic) {
    bold = bold || base == FontStyle::Bold || base == FontStyle::BoldItalic;
    italic = italic || base == FontStyle::Italic || base == FontStyle::BoldItalic;
    return bold ? (italic ? FontStyle::BoldItalic : FontStyle::Bold) : (italic ? FontStyle::Italic : FontStyle::Normal);
}

}  // namespace

std::vector<TextLayout::Span> RichText::Spans() const {
    std::vector<TextLayout::Span> spans;
    int bold = 0, italic = 0;
    std::vector<Color> colors;
    std::string pending;
    auto flush = [&] {
        if (pending.empty()) return;
        std::optional<Color> c;
        if (!colors.empty()) c = colors.back();
        spans.push_back({std::move(pending), Combine(style, bold > 0, italic > 0), c});
        pending.clear();
    };
    std::string_view s = text;
    size_t i = 0;
    while (i < s.size()) {
        size_t close = s[i] == '<' ? s.find('>', i) : std::string_view::npos;
        if (close == std::string_view::npos) {
            pending.push_back(s[i++]);
            continue;
        }
        std::string_view tag = s.substr(i + 1, close - i - 1);
        bool known = true;
        std::optional<Color> color;
        if (tag == "b" || tag == "i") {
            flush();
            ++(tag == "b" ? bold : italic);
        } else if (tag == "/b" || tag == "/i") {
            flush();
            int& depth = tag == "/b" ? bold : italic;
            depth = std::max(0, depth - 1);
        } else if (tag == "/color") {
            flush();
            if (!colors.empty()) colors.pop_back();
        } else if (tag == "br" || tag == "br/") {
            pending.push_back('\n');
        } else if (tag.starts_with("color=") && (color = ParseColor(tag.substr(6)))) {
            flush();
            colors.push_back(*color);
        } else {
            known = false;
        }
        if (known) {
            i = close + 1;
        } else {
            pending.push_back(s[i++]);
        }
    }
    flush();
    return spans;
}

}  // namespace engine
