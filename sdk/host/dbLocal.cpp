#include "sdk/host/dbLocal.h"

#include "engine/storage/SettingsStore.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <limits>
#include <memory>

namespace pelmar {

namespace {

using engine::SettingsStore;

std::unique_ptr<dbLocal> mi_this;

const char* const mk_marker = "pelmar_dbLocal_6.1.1";
const char* const mk_isFirstStart = "mk_isFirstStart";
const char* const mk_clientID = "mk_clientID";
const char* const mk_sessionPeriod = "mk_sessionPeriod";
const char* const mk_videoVolume = "mk_videoVolume";
const char* const mk_domenUrlClick = "mk_domenUrlClick";
const char* const mk_domenUrlImage = "mk_domenUrlImage";
const char* const mk_domenUrlVideo = "mk_domenUrlVideo";
const char* const mk_scenarioRules = "mk_scenarioRules_";
const char* const mk_rewardCountPerDayMax = "mk_rewardCountPerDayMax";
const char* const mk_rewardCountShowing24 = "mk_rewardCountShowing24";
const char* const mk_rewardNextShowAvailable = "mk_rewardNextShowAvailable";

constexpr int kMinSessionPeriod = 10;

// The rules a scenario falls back to without the server: one AdMob rule, high price only.
const char* const kBannerRules = "{\"A\":0,\"R\":[{\"U\":0,\"A\":3,\"L\":-1,\"V\":0,\"S\":30,\"P\":2}]}";
const char* const kInterstitialRules = "{\"A\":1,\"R\":[{\"U\":0,\"A\":3,\"L\":-1,\"V\":0,\"S\":3,\"P\":2}]}";
const char* const kRewardRules = "{\"A\":2,\"R\":[{\"U\":0,\"A\":3,\"L\":-1,\"V\":0,\"S\":30,\"P\":2}]}";

std::string RulesKey(EAdUnitType::E type) { return std::string(mk_scenarioRules) + EAdUnitType::GetString(type); }

void SetSavedString(const char* key, const std::string& value) {
    SettingsStore::SetString(key, value);
    SettingsStore::SaveInBackground();
}

void SetSavedInt(const char* key, int value) {
    SettingsStore::SetInt(key, value);
    SettingsStore::SaveInBackground();
}

}  // namespace

void dbLocal::Create() {
    if (mi_this) return;
    mi_this = std::make_unique<dbLocal>();
    if (!SettingsStore::HasKey(mk_marker)) mi_this->Seed();
}

IdbLocal* dbLocal::_this() { return mi_this.get(); }

void dbLocal::Destroy() { mi_this.reset(); }

void dbLocal::Seed() {
    SettingsStore::SetInt(mk_marker, 0);
    _sessionPeriod(13);
    _videoVolume(21);
    SetScenarioRules(EAdUnitType::E::_BANNER, kBannerRules);
    SetScenarioRules(EAdUnitType::E::_INTERSTITIAL, kInterstitialRules);
    SetScenarioRules(EAdUnitType::E::_REWARD, kRewardRules);
    SetRewardData(-1, 55, 0);
}

bool dbLocal::_firstStart() { return !SettingsStore::HasKey(mk_isFirstStart); }

void dbLocal::_firstStart(bool) { SettingsStore::SetInt(mk_isFirstStart, 0); }

std::string dbLocal::_clientID() { return SettingsStore::GetString(mk_clientID, ""); }

void dbLocal::_clientID(const std::string& _value) { SettingsStore::SetString(mk_clientID, _value); }

int dbLocal::_sessionPeriod() { return SettingsStore::GetInt(mk_sessionPeriod, kMinSessionPeriod); }

void dbLocal::_sessionPeriod(int _value) { SetSavedInt(mk_sessionPeriod, std::max(_value, kMinSessionPeriod)); }

int dbLocal::_videoVolume() { return SettingsStore::GetInt(mk_videoVolume, 21); }

void dbLocal::_videoVolume(int _value) { SetSavedInt(mk_videoVolume, _value); }

std::string dbLocal::_domenUrlClick() { return SettingsStore::GetString(mk_domenUrlClick, ""); }

void dbLocal::_domenUrlClick(const std::string& _value) { SetSavedString(mk_domenUrlClick, _value); }

std::string dbLocal::_domenUrlImage() { return SettingsStore::GetString(mk_domenUrlImage, ""); }

void dbLocal::_domenUrlImage(const std::string& _value) { SetSavedString(mk_domenUrlImage, _value); }

std::string dbLocal::_domenUrlVideo() { return SettingsStore::GetString(mk_domenUrlVideo, ""); }

void dbLocal::_domenUrlVideo(const std::string& _value) { SetSavedString(mk_domenUrlVideo, _value); }

std::string dbLocal::GetScenarioRules(EAdUnitType::E _eAdUnitType) {
    return SettingsStore::GetString(RulesKey(_eAdUnitType), "");
}

void dbLocal::SetScenarioRules(EAdUnitType::E _eAdUnitType, const std::string& _scenarioRules) {
    if (_scenarioRules.empty()) return;
    SetSavedString(RulesKey(_eAdUnitType).c_str(), _scenarioRules);
}

void dbLocal::SetRewardData(int _countPerDayMax, int _rewardCountShowing24, int _rewardNextShowAvailable) {
    SettingsStore::SetInt(mk_rewardCountPerDayMax, _countPerDayMax);
    SettingsStore::SetInt(mk_rewardCountShowing24, _rewardCountShowing24);
    SettingsStore::SetInt(mk_rewardNextShowAvailable, _rewardNextShowAvailable);
    SettingsStore::SaveInBackground();
}

IdbLocal::RewardData dbLocal::GetRewardData() {
    return {SettingsStore::GetInt(mk_rewardCountPerDayMax, -1), SettingsStore::GetInt(mk_rewardCountShowing24, 0),
            SettingsStore::GetInt(mk_rewardNextShowAvailable, 0)};
}

bool dbLocal::_isRewardAvailable() {
    int countPerDayMax = SettingsStore::GetInt(mk_rewardCountPerDayMax, -1);
    if (countPerDayMax < 0) return true;
    if (countPerDayMax <= SettingsStore::GetInt(mk_rewardCountShowing24, 0)) return false;
    // The stored time is the earliest moment of the next show, as the reward scenario reads it
    // when it reports the seconds still to wait.
    return _isRewardTimeOk() <= 0;
}

int dbLocal::_isRewardTimeOk() {
    int64_t now = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    int64_t left = int64_t(SettingsStore::GetInt(mk_rewardNextShowAvailable, 0)) - now;
    return int(std::clamp<int64_t>(left, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace pelmar
