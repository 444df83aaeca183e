#include "sdk/host/DevInfo.h"

#include "engine/core/Log.h"
#include "engine/input/Screen.h"
#include "engine/os/Os.h"
#include "sdk/host/dbLocal.h"

#include <memory>

namespace pelmar {

namespace {

std::unique_ptr<DevInfo> mi_this;
DevInfo::DL_OnCrashError mDL_onCrashError;

void CrashError(const std::string& _className, const std::string& _methodName, const std::string& _code,
                const std::string& _messageCodeError) {
    engine::Log::Error("{}: {}: {}: {}", _className, _methodName, _code, _messageCodeError);
    if (mDL_onCrashError) mDL_onCrashError(_className, _methodName, _code, _messageCodeError);
}

}  // namespace

void DevInfo::Create(const std::string& _packageName, EStoreType _eStoreType) {
    if (mi_this) return;
    mi_this = std::make_unique<DevInfo>();
    mi_this->m_packageName = _packageName;
    mi_this->m_storeType = std::to_string(static_cast<int>(_eStoreType));
}

IDevInfo* DevInfo::_this() { return mi_this.get(); }

IDevInfoW* DevInfo::_thisW() { return mi_this.get(); }

void DevInfo::Destroy() { mi_this.reset(); }

void DevInfo::SetCrashError(DL_OnCrashError _onCrashError) { mDL_onCrashError = std::move(_onCrashError); }

void DevInfo::OnCreate(int _clientType, const std::string& _clientId, const std::string& _operating_system_version,
                       const std::string& _bundle_code) {
    IdbLocal* db = dbLocal::_this();
    if (!_clientId.empty()) {
        if (db) db->_clientID(_clientId);
        m_clientId = _clientId;
    } else if (!db || db->_clientID().empty()) {
        CrashError("DevInfo", "OnCreate", "401", "_clientId.Length = 0");
    } else {
        m_clientId = db->_clientID();
    }
    m_clientType = _clientType;
    m_operating_system_version = _operating_system_version;
    m_bundle_code = _bundle_code;
}

std::string DevInfo::_MAKE() { return engine::Os::DeviceMake(); }

std::string DevInfo::_MODEL() { return engine::Os::DeviceModel(); }

std::string DevInfo::_DEVICE_LANGUAGE() { return GetLanguageCode(engine::Os::SystemLanguage()); }

int DevInfo::_SCREEN_ORIENTATION() { return engine::Screen::orientation; }

int DevInfo::_SCREEN_HEIGHT() { return engine::Screen::height; }

int DevInfo::_SCREEN_WIDTH() { return engine::Screen::width; }

const char* DevInfo::GetLanguageCode(engine::Language _language) {
    using L = engine::Language;
    switch (_language) {
        case L::Afrikaans: return "AF";
        case L::Arabic: return "AR";
        case L::Belarusian: return "BE";
        case L::Bulgarian: return "BG";
        case L::Czech: return "CZ";
        case L::Danish: return "DK";
        case L::Dutch: return "NL";
        case L::Estonian: return "EE";
        case L::Finnish: return "FI";
        case L::French: return "FR";
        case L::German: return "DE";
        case L::Greek: return "GR";
        case L::Hebrew: return "HE";
        case L::Hungarian: return "HU";
        case L::Indonesian: return "ID";
        case L::Italian: return "IT";
        case L::Japanese: return "JP";
        case L::Korean: return "KO";
        case L::Latvian: return "LV";
        case L::Norwegian: return "NO";
        case L::Polish: return "PL";
        case L::Portuguese: return "PT";
        case L::Romanian: return "RO";
        case L::Russian: return "RU";
        case L::SerboCroatian: return "HR";
        case L::Slovak: return "SK";
        case L::Slovenian: return "SL";
        case L::Spanish: return "ES";
        case L::Swedish: return "SV";
        case L::Thai: return "TH";
        case L::Turkish: return "TR";
        case L::Ukrainian: return "UA";
        case L::Vietnamese: return "VI";
        case L::ChineseSimplified:
        case L::ChineseTraditional: return "ZH";
        default: return "EN";  // English, and Basque, Catalan, Chinese, Faroese, Icelandic, Lithuanian, ...
    }
}

}  // namespace pelmar
