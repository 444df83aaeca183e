#include "sdk/host/PelmarCenter.h"

#include "engine/core/Log.h"
#include "engine/os/Os.h"
#include "engine/resources/Resources.h"
#include "engine/routine/Awaitables.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/storage/SettingsStore.h"
#include "sdk/ads/PelmarAds.h"
#include "sdk/host/DevInfo.h"
#include "sdk/host/SdkConfig.h"
#include "sdk/host/ThreadTimer.h"
#include "sdk/host/dbLocal.h"
#include "sdk/net/NetRequest.h"
#include "sdk/ui/Fader.h"

namespace pelmar {

namespace {

PelmarCenter* mi_this = nullptr;

// The settings store keeps 0 for on and 1 for off; a missing switch is written as on.
bool GetSwitch(const std::string& key) {
    if (!engine::SettingsStore::HasKey(key)) engine::SettingsStore::SetInt(key, 0);
    return engine::SettingsStore::GetInt(key, 0) == 0;
}

void SetSwitch(const std::string& key, bool on) { engine::SettingsStore::SetInt(key, on ? 0 : 1); }

}  // namespace

IPelmarCenter* PelmarCenter::_this() { return mi_this; }

IPelmarCenterExtra* PelmarCenter::_thisExtra() { return mi_this; }

void PelmarCenter::Create(DL_OnPelmarResult _onPelmarResult) {
    if (mi_this) {
        if (_onPelmarResult) _onPelmarResult(EPelmarResult::_ALREADY_INSTALLED);
        return;
    }
    engine::Resources::Template root = engine::Resources::LoadTemplate("Pelmar/PelmarCenter");
    engine::Node* node = root ? engine::Instantiate(root, engine::World::Current().sceneRoot(), {0, 10, 0}, {}) : nullptr;
    PelmarCenter* center = node ? node->Get<PelmarCenter>() : nullptr;
    if (!center) {
        if (node) node->Destroy();
        engine::Log::Error("ERROR.. 001");
        return;
    }
    center->Init(std::move(_onPelmarResult));
}

void PelmarCenter::Init(DL_OnPelmarResult _onPelmarResult) {
    node().KeepAcrossScenes();
    engine::Os::SetKeepAwake(true);
    mi_this = this;
    mDL_onPelmarResult = std::move(_onPelmarResult);
    dbLocal::Create();
    if (auto* ads = node().Get<PelmarAds>()) ads->Init();
    ThreadTimer::Create();
    const SdkConfig& config = SdkConfig::_this();
    NetRequest::Create(*this, NetInfo::AuthToken());
    DevInfo::Create(config.GetPackageName(), config.me_storeType);
    if (engine::Node* layouts = node().Find("Layouts"))
        if (auto* fader = layouts->GetInChildren<ui::Fader>(true)) fader->Init();
    // Without the ad-curation service the SDK is ready one frame after its creation.
    StartRoutine(IEInitFirst());
}

engine::Routine PelmarCenter::IEInitFirst() {
    co_await engine::NextFrame();
    OnRuvexInitFirst();
}

void PelmarCenter::OnRuvexInitFirst() {
    engine::Os::SetTargetFrameRate(60);
    if (auto callback = std::exchange(mDL_onPelmarResult, {})) callback(EPelmarResult::_INSTA);
}

IPelmarAds* PelmarCenter::_iAds() { return PelmarAds::_this(); }

bool PelmarCenter::GetMusic() { return GetSwitch(mk_music); }

bool PelmarCenter::GetSound() { return GetSwitch(mk_sound); }

void PelmarCenter::SetMusic(bool _status) { SetSwitch(mk_music, _status); }

void PelmarCenter::SetSound(bool _status) { SetSwitch(mk_sound, _status); }

void PelmarCenter::LoadScenaSetting(DL_OnPelmarSettingClosed _onPelmarSettingClosed, DL_OnPelmarDone _onPelmarFinish) {
    // This build has no settings screen: it opens and closes at once.
    if (_onPelmarSettingClosed) {
        _onPelmarSettingClosed(false);
        _onPelmarSettingClosed(true);
    }
    if (_onPelmarFinish) _onPelmarFinish();
}

void PelmarCenter::AppQuitTry(DL_OnButtonResponce _onButtonResponce) {
    // This build has no quit dialog: the answer is "later", so the game keeps running.
    if (_onButtonResponce) _onButtonResponce(EButtonResponse::_LAITER);
}

void PelmarCenter::AppQuit() {
    StopAllRoutines();
    // The last session report carries every active second of the run.
    if (IThreadTimer* timer = ThreadTimer::_this()) {
        timer->Stop();
        if (INetRequest* net = NetRequest::_this()) net->SendSessionTime(timer->GetActiveTimeInSecond(0));
    }
    engine::Os::Quit();
}

void PelmarCenter::OnDestroy() {
    if (mi_this != this) return;
    mi_this = nullptr;
    // The services live as long as their host; a new root starts them afresh.
    DevInfo::Destroy();
    NetRequest::Destroy();
    ThreadTimer::Destroy();
    dbLocal::Destroy();
}

}  // namespace pelmar
