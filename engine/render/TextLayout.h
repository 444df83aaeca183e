#pragma once
#include "engine/core/Color.h"
#include "engine/render/FontLibrary.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {

// Text broken into lines of runs, measured in pixels of the font size. A run is a stretch of
// one face, style, colour and script, shaped as one piece. Lines break at '\n' and, with a wrap
// width, after spaces and between Chinese or Japanese characters; a word wider than the width
// is broken between characters. A paragraph whose first letter is Arabic or Hebrew places its
// runs right to left. Characters no font has a glyph for are left out.
class TextLayout {
public:
    struct Span {
        std::string text;               // UTF-8
        FontStyle style = FontStyle::Normal;
        std::optional<Color> color;     // none: the label's colour
    };
    struct Run {
        std::string text;
        int face = 0;
        FontStyle style = FontStyle::Normal;
        std::optional<Color> color;
        std::string script;             // ISO 15924
        float x = 0;                    // from the line's left end
        float width = 0;
    };
    struct Line {
        std::vector<Run> runs;
        float width = 0;     // without trailing spaces
        float top = 0;       // from the top of the text, downwards
        float ascent = 0;    // top of the line to its baseline
        float height = 0;    // baseline to the next line's baseline
    };

    // The ISO 15924 tag of a letter's script, or null for characters every script shares
    // (spaces, digits, punctuation, marks).
    static const char* ScriptOf(char32_t c);

    // wrapWidth 0 or less: lines break only at '\n'.
    static TextLayout Build(const std::vector<Span>& spans, int fontPx, float wrapWidth = 0);

    const std::vector<Line>& lines() const { return m_lines; }
    float width() const { return m_width; }    // the widest line
    float height() const { return m_height; }  // all lines
    int fontPx() const { return m_fontPx; }

private:
    std::vector<Line> m_lines;
    float m_width = 0;
    float m_height = 0;
    int m_fontPx = 0;
};

}  // namespace engine
