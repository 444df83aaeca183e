#include "engine/render/TextLabel.h"

#include "engine/render/Canvas.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr int kMaxRasterPx = 400;  // larger text is drawn from this size, scaled up
}

float TextLabel::GlyphAdvance(char32_t c) const {
    const char* script = TextLayout::ScriptOf(c);
    FontLibrary& fonts = FontLibrary::Get();
    int face = fonts.FaceFor(c, script ? script : "");
    return face < 0 ? 0.f : fonts.Advance(face, style, std::max(1, fontSize), c) * Unit();
}

std::vector<TextLayout::Span> TextLabel::Spans() const { return {{text, style, std::nullopt}}; }

const TextLayout& TextLabel::Layout() const {
    float unit = Unit();
    Key key{text, fontSize, style, unit > 0 ? WrapWidth() / unit : 0};
    if (!(key == m_key)) {
        m_layout = TextLayout::Build(Spans(), fontSize, key.wrapPx);
        m_key = std::move(key);
    }
    return m_layout;
}

float TextLabel::TextWidth() const { return Layout().width() * Unit(); }

float TextLabel::TextHeight() const { return Layout().height() * Unit(); }

float TextLabel::BoxWidth() const {
    float wrap = WrapWidth();
    return wrap > 0 && Unit() > 0 ? wrap / Unit() : Layout().width();
}

Rect TextLabel::LocalRect() const {
    Vec2 size{BoxWidth() * Unit(), Layout().height() * Unit()};
    int column = static_cast<int>(anchor) % 3, row = static_cast<int>(anchor) / 3;
    float left = -size.x * 0.5f * static_cast<float>(column);
    float top = size.y * 0.5f * static_cast<float>(row);
    return {{left, top - size.y}, {left + size.x, top}};
}

Rect TextLabel::Bounds() const {
    const Affine& m = node().LocalToWorld();
    Rect r = LocalRect();
    return Rect::Around({m.Point(r.min).xy(), m.Point({r.max.x, r.min.y}).xy(), m.Point(r.max).xy(),
                         m.Point({r.min.x, r.max.y}).xy()});
}

void TextLabel::Draw(Canvas& canvas) const {
    const TextLayout& layout = Layout();
    if (layout.lines().empty() || color.a <= 0) return;
    const Affine& m = node().LocalToWorld();
    float unit = Unit();
    float onScreen = static_cast<float>(layout.fontPx()) * unit * std::max(m.cx.xy().Length(), m.cy.xy().Length()) * canvas.PixelsPerUnit();
    int rasterPx = std::min(kMaxRasterPx, static_cast<int>(std::lround(onScreen)));
    if (rasterPx < 1) return;
    float k = static_cast<float>(layout.fontPx()) / static_cast<float>(rasterPx);  // layout pixels per raster pixel
    FontLibrary& fonts = FontLibrary::Get();
    Rect block = LocalRect();
    float boxWidth = BoxWidth();
    for (const auto& line : layout.lines()) {
        float free = boxWidth - line.width;
        float lineX = alignment == Alignment::Left ? 0 : alignment == Alignment::Center ? free * 0.5f : free;
        for (const auto& run : line.runs) {
            auto texture = fonts.Render(run.face, run.style, rasterPx, run.script, run.text);
            if (!texture) continue;
            float ascent = static_cast<float>(fonts.FaceMetrics(run.face, run.style, rasterPx).ascent) * k;
            float x0 = block.min.x + (lineX + run.x) * unit;
            float x1 = x0 + static_cast<float>(texture->width()) * k * unit;
            float y1 = block.max.y - (line.top + line.ascent - ascent) * unit;
            float y0 = y1 - static_cast<float>(texture->height()) * k * unit;
            Color tint = run.color ? run.color->WithAlpha(run.color->a * color.a) : color;
            canvas.DrawQuad(*texture, {{0, 0}, {1, 1}}, {m.Point({x0, y0, 0}), m.Point({x1, y0, 0}), m.Point({x1, y1, 0}), m.Point({x0, y1, 0})}, tint);
        }
    }
}

}  // namespace engine
