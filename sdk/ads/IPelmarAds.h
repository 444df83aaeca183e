#pragma once
#include "sdk/host/Callbacks.h"

namespace pelmar {

// What the game sees of the advertising.
class IPelmarAds {
public:
    virtual ~IPelmarAds() = default;

    virtual void BannerSetFon(bool _isShow) = 0;  // the banner backdrop on or off
    virtual bool BannerShow() = 0;                 // whether a banner is shown
    // The closed callback is called in every case, also when no advertisement is shown; the
    // before-show callback gets true before an advertisement and false once it is gone.
    virtual void InterstitialShow(DL_OnInterstitialBeforeShow _onInterstitialBeforeShow,
                                  DL_OnInterstitialClosed _onInterstitialClosed) = 0;
};

}  // namespace pelmar
