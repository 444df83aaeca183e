#include "sdk/ui/PelmarPreloader.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "sdk/host/PelmarCenter.h"
#include "sdk/ui/Fader.h"
#include "sdk/ui/Locales.h"

namespace pelmar::ui {

namespace {
constexpr int kFirstGameScene = 1;

void LoadFirstGameScene() { engine::SceneManager::Load(kFirstGameScene); }
}  // namespace

float PelmarPreloader::m_timeReStart = 1;

// The start's first frame offers the languages, whose flags are pictures: parsed meanwhile.
void PelmarPreloader::Awake() {
    if (!PelmarCenter::_this()) Locales::ReadFlagsAhead();
}

void PelmarPreloader::Start() {
    if (PelmarCenter::_this()) {
        node().SetActive(false);
        return;
    }
    PelmarStarting();
}

void PelmarPreloader::PelmarStarting() {
    PelmarCenter::Create([self = node().Ref()](EPelmarResult _ePelmarResult) {
        engine::Node* node = self.Get();
        if (auto* preloader = node ? node->Get<PelmarPreloader>() : nullptr) preloader->OnPelmarInsta(_ePelmarResult);
    });
}

void PelmarPreloader::OnPelmarInsta(EPelmarResult _ePelmarResult) {
    if (_ePelmarResult != EPelmarResult::_ERROR) {
        LoadNextScena();
        return;
    }
    engine::Log::Error("FramePreloader: OnPelmarInsta: _ePelmarResult = _ERROR : attempt to enter the game");
    Invoke([this] { PelmarStarting(); }, m_timeReStart);
    m_timeReStart += 1;
}

void PelmarPreloader::LoadNextScena() {
    if (IFader* fader = Fader::_this()) {
        fader->StartingTo50(LoadFirstGameScene);
    } else {
        LoadFirstGameScene();
    }
}

}  // namespace pelmar::ui
