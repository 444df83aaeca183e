#pragma once
#include "engine/scene/Behaviour.h"
#include "sdk/ads/IPelmarAds.h"

namespace pelmar {

// The ads facade: a component of the SDK root. This build loads no advertisement: the banner
// is never shown and every interstitial request is answered _NOT_USED at once.
class PelmarAds : public engine::Behaviour, public IPelmarAds {
public:
    static IPelmarAds* _this();  // null until the SDK has started

    bool m_isBackground = false;  // the banner backdrop is on

    void Init();  // becomes the facade instance

    void BannerSetFon(bool _isShow) override;
    bool BannerShow() override;
    void InterstitialShow(DL_OnInterstitialBeforeShow _onInterstitialBeforeShow,
                          DL_OnInterstitialClosed _onInterstitialClosed) override;

    void OnDestroy() override;
};

}  // namespace pelmar
