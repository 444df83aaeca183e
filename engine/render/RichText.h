#pragma once
#include "engine/render/TextLabel.h"

namespace engine {

// A text block that wraps to a width and knows how tall it is. Understands a little markup:
// <b>...</b>, <i>...</i>, <color=#rrggbb> or <color=#rrggbbaa> ... </color>, and <br> or '\n'
// for a line break. Anything else between angle brackets is shown as it stands. With a width,
// the anchor and alignment use the width as the block's width.
//   auto& legal = node->Add<RichText>(text, 30);  legal.width = 3.2f;  float h = legal.PreferredHeight();
class RichText : public TextLabel {
public:
    using TextLabel::TextLabel;

    float width = 0;  // node units; 0: no wrapping

    float PreferredHeight() const { return TextHeight(); }  // node units, after wrapping

protected:
    std::vector<TextLayout::Span> Spans() const override;
    float WrapWidth() const override { return width; }
};

}  // namespace engine
