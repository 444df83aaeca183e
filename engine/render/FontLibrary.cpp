#include "engine/render/FontLibrary.h"

#include "engine/core/Log.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>
#include <strings.h>

#include <system_error>

namespace engine {

namespace {

constexpr const char* kChain[] = {"DejaVu Sans",      "Noto Sans Thai",        "Noto Sans Arabic",
                                  "Noto Sans Hebrew", "Noto Sans Devanagari",  "WenQuanYi Micro Hei"};
// DejaVu Sans has Arabic and Hebrew letters too, but these families draw them better.
constexpr std::pair<const char*, const char*> kScriptFamily[] = {
    {"Thai", "Noto Sans Thai"}, {"Arab", "Noto Sans Arabic"}, {"Hebr", "Noto Sans Hebrew"}, {"Deva", "Noto Sans Devanagari"},
    {"Hani", "WenQuanYi Micro Hei"}};
constexpr size_t kKeptRuns = 512;
constexpr size_t kKeptFonts = 64;
constexpr int kProbePx = 16;

bool IsBold(FontStyle s) { return s == FontStyle::Bold || s == FontStyle::BoldItalic; }
bool IsItalic(FontStyle s) { return s == FontStyle::Italic || s == FontStyle::BoldItalic; }

bool HasFamily(FcPattern* match, const char* family) {
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i)
        if (strcasecmp(reinterpret_cast<const char*>(name), family) == 0) return true;
    return false;
}

// The file fontconfig picks for a family in a style; false when it would pick another family.
bool Find(const char* family, FontStyle style, std::string& path, int& index, int& synthetic) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddInteger(pattern, FC_WEIGHT, IsBold(style) ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, IsItalic(style) ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    bool found = false;
    FcChar8* file = nullptr;
    if (match && HasFamily(match, family) && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        found = true;
        path = reinterpret_cast<const char*>(file);
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
        int weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
        FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
        FcPatternGetInteger(match, FC_SLANT, 0, &slant);
        synthetic = 0;
        if (IsBold(style) && weight < FC_WEIGHT_DEMIBOLD) synthetic |= TTF_STYLE_BOLD;
        if (IsItalic(style) && slant == FC_SLANT_ROMAN) synthetic |= TTF_STYLE_ITALIC;
    }
    if (match) FcPatternDestroy(match);
    return found;
}

bool IsRightToLeft(std::string_view script) { return script == "Arab" || script == "Hebr"; }

}  // namespace

FontLibrary& FontLibrary::Get() {
    static FontLibrary library;
    return library;
}

std::jthread FontLibrary::LoadFontListAhead() {
    try {
        return std::jthread([] { FcInit(); });  // safe beside a first use on another thread
    } catch (const std::system_error&) {
        return {};  // the first text loads them
    }
}

FontLibrary::FontLibrary() {
    if (TTF_Init() != 0) {
        Log::Error("FontLibrary: SDL_ttf did not start: {}; text is not drawn", TTF_GetError());
        return;
    }
    if (!FcInit()) Log::Error("FontLibrary: fontconfig did not start");
    for (const char* family : kChain) {
        Face face{family, {}};
        bool found = true;
        for (int s = 0; s < 4 && found; ++s) {
            auto& f = face.files[s];
            found = Find(family, static_cast<FontStyle>(s), f.path, f.index, f.synthetic);
        }
        if (found) {
            for (auto [script, scriptFamily] : kScriptFamily)
                if (face.family == scriptFamily) m_scriptFace.emplace(script, static_cast<int>(m_faces.size()));
            m_faces.push_back(std::move(face));
        }
        else Log::Warn("FontLibrary: font \"{}\" is not installed; its scripts fall back", family);
    }
    if (m_faces.empty()) Log::Error("FontLibrary: none of the fonts is installed; text is not drawn");
}

FontLibrary::~FontLibrary() {
    m_runIndex.clear();
    m_runs.clear();
    for (auto& [key, font] : m_fonts) TTF_CloseFont(font);
    if (TTF_WasInit()) TTF_Quit();
    // fontconfig stays up: it is shared with the SVG renderer, whose text may still hold its
    // caches at exit, and finalising it under them aborts the process.
}

TTF_Font* FontLibrary::Open(int face, FontStyle style, int px) {
    if (face < 0 || face >= static_cast<int>(m_faces.size()) || px <= 0) return nullptr;
    auto key = std::make_tuple(face, static_cast<int>(style), px);
    if (auto it = m_fonts.find(key); it != m_fonts.end()) return it->second;
    if (m_fonts.size() >= kKeptFonts) {
        for (auto& [k, font] : m_fonts) TTF_CloseFont(font);
        m_fonts.clear();
    }
    const auto& file = m_faces[face].files[static_cast<int>(style)];
    TTF_Font* font = TTF_OpenFontIndex(file.path.c_str(), px, file.index);
    if (!font) {
        Log::Error("FontLibrary: cannot open {}: {}", file.path, TTF_GetError());
        return nullptr;
    }
    TTF_SetFontStyle(font, file.synthetic);
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    m_fonts.emplace(key, font);
    return font;
}

TTF_Font* FontLibrary::Shaped(int face, FontStyle style, int px, std::string_view script) {
    TTF_Font* font = Open(face, style, px);
    if (!font) return nullptr;
    TTF_SetFontDirection(font, IsRightToLeft(script) ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    TTF_SetFontScriptName(font, std::string(script.empty() ? "Zzzz" : script).c_str());
    return font;
}

bool FontLibrary::Provides(int face, char32_t c) {
    TTF_Font* font = Open(face, FontStyle::Normal, kProbePx);
    return font && TTF_GlyphIsProvided32(font, c) != 0;
}

int FontLibrary::FaceFor(char32_t c, std::string_view script) {
    if (auto it = m_scriptFace.find(script); it != m_scriptFace.end() && Provides(it->second, c)) return it->second;
    if (auto it = m_faceOf.find(c); it != m_faceOf.end()) return it->second;
    int face = -1;
    for (int f = 0; f < static_cast<int>(m_faces.size()) && face < 0; ++f)
        if (Provides(f, c)) face = f;
    m_faceOf.emplace(c, face);
    return face;
}

FontLibrary::Metrics FontLibrary::FaceMetrics(int face, FontStyle style, int px) {
    TTF_Font* font = Open(face, style, px);
    if (!font) return {};
    return {TTF_FontAscent(font), TTF_FontHeight(font), TTF_FontLineSkip(font)};
}

float FontLibrary::Advance(int face, FontStyle style, int px, char32_t c) {
    TTF_Font* font = Open(face, style, px);
    int advance = 0;
    if (!font || !TTF_GlyphIsProvided32(font, c) || TTF_GlyphMetrics32(font, c, nullptr, nullptr, nullptr, nullptr, &advance) != 0)
        return 0;
    return static_cast<float>(advance);
}

int FontLibrary::Measure(int face, FontStyle style, int px, std::string_view script, std::string_view utf8) {
    TTF_Font* font = Shaped(face, style, px, script);
    int w = 0, h = 0;
    if (!font || utf8.empty() || TTF_SizeUTF8(font, std::string(utf8).c_str(), &w, &h) != 0) return 0;
    return w;
}

std::shared_ptr<const Texture> FontLibrary::Render(int face, FontStyle style, int px, std::string_view script, std::string_view utf8) {
    std::string key = fmt::format("{}|{}|{}|{}|{}", face, static_cast<int>(style), px, script, utf8);
    if (auto it = m_runIndex.find(key); it != m_runIndex.end()) {
        m_runs.splice(m_runs.begin(), m_runs, it->second);
        return it->second->second;
    }
    TTF_Font* font = Shaped(face, style, px, script);
    if (!font || utf8.empty()) return nullptr;
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, std::string(utf8).c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) {
        Log::Error("FontLibrary: cannot draw text in {}: {}", m_faces[face].family, TTF_GetError());
        return nullptr;
    }
    std::shared_ptr<const Texture> texture = Texture::FromSurface(surface);
    m_runs.emplace_front(key, texture);
    m_runIndex[key] = m_runs.begin();
    if (m_runs.size() > kKeptRuns) {
        m_runIndex.erase(m_runs.back().first);
        m_runs.pop_back();
    }
    return texture;
}

}  // namespace engine
