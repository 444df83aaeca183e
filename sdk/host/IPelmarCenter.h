#pragma once
#include "sdk/host/Callbacks.h"

namespace engine {
class Behaviour;
}

namespace pelmar {

class IPelmarAds;

// The game-facing operations of the SDK root.
class IPelmarCenter {
public:
    virtual ~IPelmarCenter() = default;

    virtual IPelmarAds* _iAds() = 0;           // the ads facade
    virtual engine::Behaviour& _host() = 0;    // where the SDK's timed routines run
    virtual bool GetMusic() = 0;               // the music switch
    virtual bool GetSound() = 0;               // the sound switch
    // Shows the settings screen: the closed callback gets false when it opens and true when it
    // closes; the finish callback follows.
    virtual void LoadScenaSetting(DL_OnPelmarSettingClosed _onPelmarSettingClosed, DL_OnPelmarDone _onPelmarFinish) = 0;
    virtual void AppQuit() = 0;                // reports the session and ends the app
};

}  // namespace pelmar
