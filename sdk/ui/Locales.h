#pragma once
#include "sdk/ui/ILocales.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace pelmar::ui {

// The locale table "Pelmar/Setting/Localelanguage" (format in LocaleTable). A language is offered
// when it has a column and a flag in "Pelmar/Setting/iconFlag" (named by its number, then "_").
// At start the saved choice is active, else the device's language, else English (10). Rows the
// table cannot use are logged and left out, so their keys show as themselves.
class Locales : public ILocales {
public:
    static void Create();  // once; later calls do nothing
    // Has the flags parsed on workers meanwhile, for a Create that follows soon.
    static void ReadFlagsAhead();
    static ILocales* _this();
    static void Destroy();  // with the SDK's screens

    const std::string mk_language = "mk_languagePelmarCenter";

    int SetLanguageActive(int _languageIDSelected) override;
    int GetLanguage() override;
    std::string GetLocale(const std::string& _key) override;
    const LanguagesAvailable& _languagesAvailable() const override { return md_languagesAvailable; }
    std::shared_ptr<const engine::Sprite> GetLanguageFlag(int _languageID) override;

    // The texts of any offered language, read from the table as SetLanguageActive would; empty
    // for a language not offered.
    std::map<std::string, std::string> TextsOf(int _languageID) const;

private:
    Locales();
    const LocaleExtra* Find(int _languageID) const;
    std::vector<std::string> _readFileLocale() const;
    std::vector<int> ParseLanguageAvailable(const std::vector<std::string>& _rows) const;
    void OfferFlags(const std::vector<int>& _languages);
    std::map<std::string, std::string> ParseRows(const std::vector<std::string>& _rows, int _languageIDSelected) const;

    LanguagesAvailable md_languagesAvailable;
    std::map<std::string, std::string> md_locale;
    std::set<std::string> m_missingReported;  // keys already logged as missing
};

}  // namespace pelmar::ui
