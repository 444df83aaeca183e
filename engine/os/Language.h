#pragma once
#include <string_view>

namespace engine {

// The system-language numbers the SDK's locale table, flags and device-language codes use.
enum class Language {
    Afrikaans = 0, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish, Dutch,
    English = 10, Estonian, Faroese, Finnish, French, German, Greek, Hebrew, Hungarian, Icelandic,
    Indonesian = 20, Italian, Japanese, Korean, Latvian, Lithuanian, Norwegian, Polish, Portuguese, Romanian,
    Russian = 30, SerboCroatian, Slovak, Slovenian, Spanish, Swedish, Thai, Turkish, Ukrainian, Vietnamese,
    ChineseSimplified = 40, ChineseTraditional, Hindi, Unknown,
};

const char* LanguageName(Language language);  // "English", "SerboCroatian"; "Unknown" out of range

// The language of a POSIX locale name ("ru_RU.UTF-8", "zh_TW", "pt"); Unknown for "C" and
// languages outside the list.
Language LanguageFromLocale(std::string_view locale);

}  // namespace engine
