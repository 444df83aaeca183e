#include "sandbox/Creatives.h"

#include "sandbox/Picture.h"

#include <algorithm>

namespace sandbox {

namespace {
using Rgba = Picture::Rgba;

constexpr Rgba kOutline{0x2b, 0x2b, 0x3a, 0xff};
constexpr Rgba kWhite{0xff, 0xff, 0xff, 0xff};

struct Look {
    const char* name;
    int width, height;
    Rgba sky, ground, face;
};

// Sizes match "Banner_*" and "Inter_*" of the built-in scenario's global settings.
constexpr Look kLooks[] = {
    {"farm-icon.png", 100, 100, {0x8e, 0xd8, 0xf8, 0xff}, {0x6c, 0xc0, 0x4a, 0xff}, {0xff, 0xd3, 0x4e, 0xff}},
    {"farm-banner.png", 178, 100, {0x8e, 0xd8, 0xf8, 0xff}, {0x6c, 0xc0, 0x4a, 0xff}, {0xff, 0xb3, 0xc7, 0xff}},
    {"farm-inter-icon.png", 180, 180, {0x8e, 0xd8, 0xf8, 0xff}, {0x6c, 0xc0, 0x4a, 0xff}, {0xff, 0xd3, 0x4e, 0xff}},
    {"farm-inter.png", 960, 540, {0x8e, 0xd8, 0xf8, 0xff}, {0x6c, 0xc0, 0x4a, 0xff}, {0xff, 0xb3, 0xc7, 0xff}},
    {"train-wide.png", 640, 100, {0xff, 0xe9, 0xa8, 0xff}, {0xb0, 0x7a, 0x4f, 0xff}, {0xf2, 0x5c, 0x54, 0xff}},
    {"dino-inter-icon.png", 180, 180, {0xc9, 0xb6, 0xf2, 0xff}, {0x4f, 0xb2, 0x86, 0xff}, {0x7e, 0xd9, 0x57, 0xff}},
    {"dino-inter.png", 960, 540, {0xc9, 0xb6, 0xf2, 0xff}, {0x4f, 0xb2, 0x86, 0xff}, {0xff, 0x9f, 0x43, 0xff}},
};

// A round smiling face with a thick dark outline, the house style of the game's art.
void Face(Picture& p, float cx, float cy, float r, Rgba colour) {
    const float line = std::max(2.0f, r * 0.08f);
    p.Disc(cx, cy, r, kOutline);
    p.Disc(cx, cy, r - line, colour);
    for (float side : {-1.0f, 1.0f}) {
        p.Disc(cx + side * r * 0.35f, cy - r * 0.2f, r * 0.2f, kOutline);
        p.Disc(cx + side * r * 0.35f, cy - r * 0.2f, r * 0.2f - line, kWhite);
        p.Disc(cx + side * r * 0.33f, cy - r * 0.18f, r * 0.075f, kOutline);
    }
    p.LowerArc(cx, cy + r * 0.05f, r * 0.45f, r * 0.45f + line, kOutline);
}

std::string Draw(const Look& look) {
    Picture p(look.width, look.height, look.sky);
    const int groundTop = look.height * 4 / 5;
    p.Rows(groundTop - std::max(2, look.height / 100), groundTop, kOutline);
    p.Rows(groundTop, look.height, look.ground);
    const float r = look.height * 0.34f;
    const float cy = look.height * 0.45f;
    if (look.width > 2 * look.height) {
        // A wide banner gets a row of faces, like carriages of a train.
        for (float cx = look.height * 0.6f; cx + r < look.width; cx += 2.6f * r)
            Face(p, cx, cy, r, cx < look.height ? look.face : Rgba{0xff, 0xd3, 0x4e, 0xff});
    } else {
        Face(p, look.width * 0.5f, cy, r, look.face);
    }
    return p.EncodePng();
}

std::string EscapeHtml(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c;
        }
    }
    return out;
}
}  // namespace

Creatives::Creatives() {
    for (const Look& look : kLooks) m_images.emplace(look.name, Draw(look));
}

const std::string* Creatives::Image(const std::string& name) const {
    const auto it = m_images.find(name);
    return it == m_images.end() ? nullptr : &it->second;
}

std::string Creatives::ClickPage(const std::string& target) {
    return "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>Sandbox click-through</title>"
           "<style>body{font-family:sans-serif;background:#8ed8f8;color:#2b2b3a;text-align:center;padding:3em}"
           "h1{font-size:2.5em}code{background:#fff;padding:.2em .4em;border-radius:.3em}</style></head>\n"
           "<body><h1>Thanks for tapping!</h1><p>This is the sandbox click-through page for <code>" +
           EscapeHtml(target) + "</code>.</p><p>A real app would open its store page here.</p></body></html>\n";
}

}  // namespace sandbox
