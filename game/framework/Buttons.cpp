#include "game/framework/Buttons.h"

#include "engine/scene/Node.h"
#include "game/framework/SoundManager.h"
#include "sdk/host/PelmarCenter.h"

namespace game {

Buttons* Buttons::mc_this = nullptr;

namespace {

// The settings screen reports false when it opens and true when it closes.
void OnSettingClosed(bool _isStatus) {
    if (!_isStatus) {
        SoundManager::SetVolume(1, 0);
        return;
    }
    SoundManager::Set();
    SoundManager::SetVolume(1, 0.5f);
    SoundManager::PlayMusic();
}

void OnQuitResponse(pelmar::EButtonResponse _eButtonResponse) {
    if (_eButtonResponse != pelmar::EButtonResponse::_YES) return;
    if (auto* center = pelmar::PelmarCenter::_this()) center->AppQuit();
}

}  // namespace

void Buttons::Init() {
    mc_this = this;
    if (mc_buttonRate) mc_buttonRate->SetActive(false);
}

void Buttons::OnDestroy() {
    if (mc_this == this) mc_this = nullptr;
}

void Buttons::Click(ButtonType type) {
    switch (type) {
        case ButtonType::site:
            if (auto* center = pelmar::PelmarCenter::_this()) center->LoadScenaSetting(OnSettingClosed, [] {});
            break;
        case ButtonType::quit:
            if (auto* extra = pelmar::PelmarCenter::_thisExtra()) extra->AppQuitTry(OnQuitResponse);
            break;
        case ButtonType::rate: break;
    }
}

}  // namespace game
