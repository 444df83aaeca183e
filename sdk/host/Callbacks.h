#pragma once
#include "sdk/ads/EAdUnitStatus.h"
#include "sdk/ads/EButtonResponse.h"
#include "sdk/ads/EPelmarResult.h"

#include <functional>
#include <string>

namespace pelmar {

// The SDK's callbacks to the game. All are called on the main thread; an empty one is skipped.
using DL_OnPelmarResult = std::function<void(EPelmarResult _ePelmarResult)>;
using DL_OnPelmarDone = std::function<void()>;
using DL_OnPelmarSettingClosed = std::function<void(bool _isStatus)>;
using DL_OnButtonResponce = std::function<void(EButtonResponse _eButtonResponse)>;
using DL_OnInterstitialBeforeShow = std::function<void(bool _isBeforeShowing)>;
using DL_OnInterstitialClosed = std::function<void(EAdUnitStatus _status)>;
using DL_OnRewardFinished = std::function<void(bool _isFinish, std::string _key, std::string _value)>;

namespace ui {
using OnFader = std::function<void()>;
}

}  // namespace pelmar
