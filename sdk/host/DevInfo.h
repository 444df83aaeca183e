#pragma once
#include "engine/os/Language.h"
#include "sdk/ads/EStoreType.h"
#include "sdk/host/DevInfoBase.h"
#include "sdk/host/IDevInfo.h"
#include "sdk/host/IDevInfoW.h"

#include <functional>
#include <string>

namespace pelmar {

// The device and app information of the SDK; the client data arrives later from the plugin.
// Needs dbLocal for the stored client id.
class DevInfo : public DevInfoBase, public IDevInfo, public IDevInfoW {
public:
    // Where an internal failure goes: class, method, code and message.
    using DL_OnCrashError = std::function<void(const std::string& _className, const std::string& _methodName,
                                               const std::string& _code, const std::string& _messageCodeError)>;

    static void Create(const std::string& _packageName, EStoreType _eStoreType);  // once
    static IDevInfo* _this();    // null until created
    static IDevInfoW* _thisW();  // the same instance's plugin side; null until created
    static void Destroy();       // tests
    static void SetCrashError(DL_OnCrashError _onCrashError);  // until set, failures are only logged

    // The two-letter code the server knows a language by; "EN" for the languages without one.
    static const char* GetLanguageCode(engine::Language _language);

    std::string _PACKAGE_NAME() override { return m_packageName; }
    std::string _STORE_TYPE() override { return m_storeType; }
    std::string _GENDER() override { return m_gender; }
    int _YOB() override { return m_yob; }
    int _CLIENT_TYPE() override { return m_clientType; }
    std::string _CLIENT_ID() override { return m_clientId; }
    std::string _OPERATING_SYSTEM_VERSION() override { return m_operating_system_version; }
    std::string _MAKE() override;
    std::string _MODEL() override;
    std::string _BUNDLE_CODE() override { return m_bundle_code; }
    std::string _DEVICE_LANGUAGE() override;
    int _SCREEN_ORIENTATION() override;
    int _SCREEN_HEIGHT() override;
    int _SCREEN_WIDTH() override;

    void OnCreate(int _clientType, const std::string& _clientId, const std::string& _operating_system_version,
                  const std::string& _bundle_code) override;
};

}  // namespace pelmar
