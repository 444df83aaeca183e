#include "engine/os/Language.h"

#include <array>
#include <string>

namespace engine {

namespace {

constexpr std::array<const char*, 44> kNames{
    "Afrikaans", "Arabic", "Basque", "Belarusian", "Bulgarian", "Catalan", "Chinese", "Czech", "Danish", "Dutch",
    "English", "Estonian", "Faroese", "Finnish", "French", "German", "Greek", "Hebrew", "Hungarian", "Icelandic",
    "Indonesian", "Italian", "Japanese", "Korean", "Latvian", "Lithuanian", "Norwegian", "Polish", "Portuguese",
    "Romanian", "Russian", "SerboCroatian", "Slovak", "Slovenian", "Spanish", "Swedish", "Thai", "Turkish",
    "Ukrainian", "Vietnamese", "ChineseSimplified", "ChineseTraditional", "Hindi", "Unknown",
};

struct Code {
    std::string_view iso;
    Language language;
};

// ISO 639-1 codes, with the older ones some systems still report (iw, in, no).
constexpr Code kCodes[] = {
    {"af", Language::Afrikaans}, {"ar", Language::Arabic}, {"eu", Language::Basque}, {"be", Language::Belarusian},
    {"bg", Language::Bulgarian}, {"ca", Language::Catalan}, {"cs", Language::Czech}, {"da", Language::Danish},
    {"nl", Language::Dutch}, {"en", Language::English}, {"et", Language::Estonian}, {"fo", Language::Faroese},
    {"fi", Language::Finnish}, {"fr", Language::French}, {"de", Language::German}, {"el", Language::Greek},
    {"he", Language::Hebrew}, {"iw", Language::Hebrew}, {"hu", Language::Hungarian}, {"is", Language::Icelandic},
    {"id", Language::Indonesian}, {"in", Language::Indonesian}, {"it", Language::Italian},
    {"ja", Language::Japanese}, {"ko", Language::Korean}, {"lv", Language::Latvian}, {"lt", Language::Lithuanian},
    {"nb", Language::Norwegian}, {"nn", Language::Norwegian}, {"no", Language::Norwegian},
    {"pl", Language::Polish}, {"pt", Language::Portuguese}, {"ro", Language::Romanian}, {"ru", Language::Russian},
    {"sh", Language::SerboCroatian}, {"sr", Language::SerboCroatian}, {"hr", Language::SerboCroatian},
    {"bs", Language::SerboCroatian}, {"sk", Language::Slovak}, {"sl", Language::Slovenian},
    {"es", Language::Spanish}, {"sv", Language::Swedish}, {"th", Language::Thai}, {"tr", Language::Turkish},
    {"uk", Language::Ukrainian}, {"vi", Language::Vietnamese}, {"hi", Language::Hindi},
};

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Chinese by script or territory ("zh_CN", "zh-Hant-TW"): mainland China and Singapore write
// simplified characters, Taiwan, Hong Kong and Macau traditional ones.
Language Chinese(std::string_view rest) {
    rest = rest.substr(0, rest.find_first_of(".@"));
    while (!rest.empty()) {
        rest.remove_prefix(1);  // the separator
        size_t end = rest.find_first_of("_-");
        std::string part = Lower(rest.substr(0, end));
        if (part == "hans" || part == "cn" || part == "sg") return Language::ChineseSimplified;
        if (part == "hant" || part == "tw" || part == "hk" || part == "mo") return Language::ChineseTraditional;
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end);
    }
    return Language::Chinese;
}

}  // namespace

const char* LanguageName(Language language) {
    auto i = static_cast<size_t>(language);
    return i < kNames.size() ? kNames[i] : "Unknown";
}

Language LanguageFromLocale(std::string_view locale) {
    size_t end = locale.find_first_of("_-.@");
    std::string iso = Lower(locale.substr(0, end));
    std::string_view rest = end == std::string_view::npos ? std::string_view() : locale.substr(end);
    if (iso == "zh") return Chinese(rest);
    for (const Code& c : kCodes)
        if (c.iso == iso) return c.language;
    return Language::Unknown;
}

}  // namespace engine
