#pragma once
#include "engine/core/Color.h"
#include "engine/render/Drawable.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/TextLayout.h"

#include <string>
#include <vector>

namespace engine {

// A line or a few lines of text at its node. fontSize is the size of the font in pixels;
// characterSize scales it into the node's units: one font pixel is characterSize * 0.1 units,
// so a line of fontSize 50 at characterSize 0.04 is about 0.2 units high (a tenth of a screen
// 2 units tall). The anchor says which point of the text block the node's position is;
// alignment places the lines inside the block. '\n' breaks a line. Text is redrawn at the
// pixel size it has on screen, so it stays sharp at any scale.
//   auto& title = node->Add<TextLabel>("Hello", 50);  // centred on the node
class TextLabel : public Drawable {
public:
    enum class Anchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
    enum class Alignment { Left, Center, Right };

    TextLabel() = default;
    explicit TextLabel(std::string t, int size = 40) : text(std::move(t)), fontSize(size) {}

    std::string text;  // UTF-8
    int fontSize = 40;
    float characterSize = 0.05f;
    Color color;
    FontStyle style = FontStyle::Normal;
    Anchor anchor = Anchor::MiddleCenter;
    Alignment alignment = Alignment::Center;

    float Unit() const { return characterSize * 0.1f; }  // node units per font pixel
    // Node units (world units at scale 1) the pen moves for c at this font size and style;
    // 0 when no font has a glyph for it.
    float GlyphAdvance(char32_t c) const;
    float TextWidth() const;   // the widest line, node units
    float TextHeight() const;  // all lines, node units
    Rect Bounds() const override;
    void Draw(Canvas& canvas) const override;

protected:
    virtual std::vector<TextLayout::Span> Spans() const;  // the whole text in this label's style
    virtual float WrapWidth() const { return 0; }         // node units; 0: no wrapping
    const TextLayout& Layout() const;                     // rebuilt when text, size, style or wrap change

private:
    float BoxWidth() const;   // pixels: the wrap width when there is one, else the widest line
    Rect LocalRect() const;   // the text block around the node's origin

    struct Key {
        std::string text;
        int fontSize = -1;
        FontStyle style = FontStyle::Normal;
        float wrapPx = 0;
        bool operator==(const Key&) const = default;
    };
    mutable Key m_key;
    mutable TextLayout m_layout;
};

}  // namespace engine
