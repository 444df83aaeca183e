#include "sdk/ads/PelmarAds.h"

namespace pelmar {

namespace {
PelmarAds* mi_this = nullptr;
}

IPelmarAds* PelmarAds::_this() { return mi_this; }

void PelmarAds::Init() { mi_this = this; }

void PelmarAds::BannerSetFon(bool _isShow) { m_isBackground = _isShow; }

bool PelmarAds::BannerShow() { return false; }

void PelmarAds::InterstitialShow(DL_OnInterstitialBeforeShow, DL_OnInterstitialClosed _onInterstitialClosed) {
    if (_onInterstitialClosed) _onInterstitialClosed(EAdUnitStatus::_NOT_USED);
}

void PelmarAds::OnDestroy() {
    if (mi_this == this) mi_this = nullptr;
}

}  // namespace pelmar
