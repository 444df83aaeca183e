#pragma once
#include "engine/render/Texture.h"

#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <tuple>
#include <unordered_map>
#include <vector>

struct _TTF_Font;

namespace engine {

enum class FontStyle { Normal, Bold, Italic, BoldItalic };

// The fonts text is drawn with: a fallback chain found with fontconfig (DejaVu Sans, then Noto
// Sans Thai, Arabic, Hebrew and Devanagari, then WenQuanYi Micro Hei for Chinese, Japanese and
// Korean).
// A face is an index into the chain. Bold and italic use the family's own files where
// fontconfig has them, else SDL_ttf's synthetic styles. Text is shaped with HarfBuzz; a script
// is an ISO 15924 tag ("Latn", "Arab"), and Arabic and Hebrew runs are shaped right to left.
// Sizes are whole pixels. Main thread only.
class FontLibrary {
public:
    struct Metrics {
        int ascent = 0;    // baseline below the top of a rendered run
        int height = 0;    // height of a rendered run
        int lineSkip = 0;  // baseline to baseline
    };

    static FontLibrary& Get();
    // Loads fontconfig's configuration and font list (several milliseconds) on a worker, so
    // that the first text drawn, a label's or an SVG's, finds them loaded. Any thread.
    static std::jthread LoadFontListAhead();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    size_t faceCount() const { return m_faces.size(); }
    const std::string& family(int face) const { return m_faces[face].family; }

    // The face for c: the family meant for its script ("Arab", "Hebr", "Thai", "Deva", "Hani") when that
    // family has the glyph, else the first face of the chain that has it, else -1.
    int FaceFor(char32_t c, std::string_view script);
    bool Provides(int face, char32_t c);

    Metrics FaceMetrics(int face, FontStyle style, int px);
    float Advance(int face, FontStyle style, int px, char32_t c);  // pixels; 0 without a glyph
    int Measure(int face, FontStyle style, int px, std::string_view script, std::string_view utf8);  // shaped width in pixels

    // The run drawn white on transparent, to be tinted when drawn. Kept in a cache of recent runs.
    std::shared_ptr<const Texture> Render(int face, FontStyle style, int px, std::string_view script, std::string_view utf8);

private:
    FontLibrary();
    struct Face {
        std::string family;
        struct File {
            std::string path;
            int index = 0;
            int synthetic = 0;  // SDL_ttf style flags standing in for a missing bold or italic file
        } files[4];           // by FontStyle
    };
    _TTF_Font* Open(int face, FontStyle style, int px);
    _TTF_Font* Shaped(int face, FontStyle style, int px, std::string_view script);

    std::vector<Face> m_faces;
    std::map<std::tuple<int, int, int>, _TTF_Font*> m_fonts;       // (face, style, px)
    std::unordered_map<char32_t, int> m_faceOf;                    // glyph lookups so far
    std::map<std::string, int, std::less<>> m_scriptFace;          // the face meant for a script
    std::list<std::pair<std::string, std::shared_ptr<const Texture>>> m_runs;  // most recent first
    std::unordered_map<std::string, decltype(m_runs)::iterator> m_runIndex;
};

}  // namespace engine
