#pragma once
#include "engine/scene/Behaviour.h"
#include "sdk/host/IPelmarCenter.h"
#include "sdk/host/IPelmarCenterExtra.h"

#include <string>

namespace pelmar {

// The root of the SDK: created once per run from the template "Pelmar/PelmarCenter" at
// (0, 10, 0), kept across scenes, host of the SDK's routines. Create() reports to its caller
// when the SDK is ready; every later Create() gets _ALREADY_INSTALLED at once.
class PelmarCenter : public engine::Behaviour, public IPelmarCenter, public IPelmarCenterExtra {
public:
    static void Create(DL_OnPelmarResult _onPelmarResult);
    static IPelmarCenter* _this();            // null until created
    static IPelmarCenterExtra* _thisExtra();  // the same instance's dialogs; null until created

    const std::string mk_music = "mk_musicPelmarSetting";  // settings-store keys: 0 on, 1 off
    const std::string mk_sound = "mk_soundPelmarSetting";

    // IPelmarCenter
    IPelmarAds* _iAds() override;
    engine::Behaviour& _host() override { return *this; }
    bool GetMusic() override;  // a missing key is written as on
    bool GetSound() override;
    void LoadScenaSetting(DL_OnPelmarSettingClosed _onPelmarSettingClosed, DL_OnPelmarDone _onPelmarFinish) override;
    void AppQuit() override;

    // IPelmarCenterExtra
    void AppQuitTry(DL_OnButtonResponce _onButtonResponce) override;

    void SetMusic(bool _status);
    void SetSound(bool _status);

    void OnDestroy() override;

private:
    void Init(DL_OnPelmarResult _onPelmarResult);
    void OnRuvexInitFirst();
    engine::Routine IEInitFirst();

    DL_OnPelmarResult mDL_onPelmarResult;
};

}  // namespace pelmar
