#include "sdk/ui/Locales.h"

#include "engine/core/Log.h"
#include "engine/os/Os.h"
#include "engine/render/Sprite.h"
#include "engine/render/SvgReadAhead.h"
#include "engine/resources/Resources.h"
#include "engine/storage/SettingsStore.h"
#include "sdk/ui/LocaleTable.h"

#include <memory>

namespace pelmar::ui {

namespace {

constexpr const char* kTable = "Pelmar/Setting/Localelanguage";
constexpr const char* kFlags = "Pelmar/Setting/iconFlag";
constexpr int kEnglish = static_cast<int>(engine::Language::English);
constexpr int kUnknown = static_cast<int>(engine::Language::Unknown);

std::unique_ptr<Locales> mi_this;

}  // namespace

void Locales::Create() {
    if (!mi_this) mi_this.reset(new Locales());
}

ILocales* Locales::_this() { return mi_this.get(); }

void Locales::Destroy() { mi_this.reset(); }

Locales::Locales() {
    int candidate = engine::SettingsStore::GetType(mk_language) == engine::SettingsStore::Type::Int
                        ? engine::SettingsStore::GetInt(mk_language)
                        : static_cast<int>(engine::Os::SystemLanguage());
    if (candidate == kUnknown) candidate = kEnglish;
    OfferFlags(ParseLanguageAvailable(_readFileLocale()));
    int selected = Find(candidate) ? candidate : kEnglish;
    engine::SettingsStore::SetInt(mk_language, selected);
    SetLanguageActive(selected);
}

void Locales::ReadFlagsAhead() { engine::SvgReadAhead::Folder(kFlags); }

const LocaleExtra* Locales::Find(int _languageID) const {
    for (const auto& [id, extra] : md_languagesAvailable)
        if (id == _languageID) return &extra;
    return nullptr;
}

std::vector<std::string> Locales::_readFileLocale() const {
    std::optional<std::string> text = engine::Resources::LoadText(kTable);
    if (!text || text->empty()) {
        engine::Log::Error("Locales: the locale table \"{}\" is missing or empty; every text shows its key", kTable);
        return {};
    }
    return LocaleTable::Rows(*text);
}

std::vector<int> Locales::ParseLanguageAvailable(const std::vector<std::string>& _rows) const {
    return LocaleTable::Languages(_rows);
}

void Locales::OfferFlags(const std::vector<int>& _languages) {
    for (const std::string& path : engine::Resources::List(kFlags, ".svg")) {
        std::string name = path.substr(path.rfind('/') + 1);
        std::optional<int> number = LocaleTable::Number(std::string_view(name).substr(0, name.find('_')));
        if (!number || *number < 0) {
            engine::Log::Error("Locales: the flag \"{}\" does not start with a language number; it is left out", name);
            continue;
        }
        if (Find(*number)) continue;
        for (size_t j = 0; j < _languages.size(); ++j) {
            if (_languages[j] != *number) continue;
            if (auto flag = engine::Sprite::Load(path)) md_languagesAvailable.emplace_back(*number, LocaleExtra(static_cast<int>(j) + 2, flag));
            break;
        }
    }
}

std::map<std::string, std::string> Locales::ParseRows(const std::vector<std::string>& _rows, int _languageIDSelected) const {
    const LocaleExtra* extra = Find(_languageIDSelected);
    if (!extra || _rows.size() < 2) return {};
    return LocaleTable::Texts(_rows, static_cast<size_t>(extra->_languageIndex()), _languageIDSelected);
}

int Locales::SetLanguageActive(int _languageIDSelected) {
    if (!Find(_languageIDSelected)) {
        engine::Log::Error("Locales: language {} is not offered; the active language stays", _languageIDSelected);
        return GetLanguage();
    }
    md_locale = ParseRows(_readFileLocale(), _languageIDSelected);
    engine::SettingsStore::SetInt(mk_language, _languageIDSelected);
    engine::SettingsStore::SaveInBackground();
    return _languageIDSelected;
}

int Locales::GetLanguage() { return engine::SettingsStore::GetInt(mk_language, 0); }

std::string Locales::GetLocale(const std::string& _key) {
    auto it = md_locale.find(_key);
    if (it != md_locale.end()) return it->second;
    if (m_missingReported.insert(_key).second) engine::Log::Error("Locales: no text for \"{}\"; the key shows", _key);
    return _key;
}

std::shared_ptr<const engine::Sprite> Locales::GetLanguageFlag(int _languageID) {
    const LocaleExtra* extra = Find(_languageID);
    return extra ? extra->_flag() : nullptr;
}

std::map<std::string, std::string> Locales::TextsOf(int _languageID) const { return ParseRows(_readFileLocale(), _languageID); }

}  // namespace pelmar::ui
