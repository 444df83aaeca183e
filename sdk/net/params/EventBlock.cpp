#include "sdk/net/params/EventBlock.h"

#include "sdk/host/IDevInfo.h"
#include "sdk/host/SdkConfig.h"
#include "sdk/net/Keys.h"
#include "sdk/net/NetBase.h"

namespace pelmar {

void EventBlock::Append(NetInfo::PostParams& _postParams, IDevInfo& _devInfo, EAdNetworkType::E _eAdNetworkType,
                        int _adUnitPrice, std::string _pelmarAdId, EAdUnitType::E _eAdUnitType) {
    auto add = [&](std::string_view key, auto value) { NetBase::AddPostParams(_postParams, key, std::move(value)); };
    add(Keys::_AD_NETWORK_ID, EAdNetworkType::GetIndex(_eAdNetworkType));
    add(Keys::_AD_PRICE_LEVEL, _adUnitPrice);
    add(Keys::_PELMAR_AD_ID, std::move(_pelmarAdId));
    add(Keys::_BUNDLE_CODE, _devInfo._BUNDLE_CODE());
    add(Keys::_AD_TYPE_ID, static_cast<int>(_eAdUnitType));
    add(Keys::_TIME, NetBase::GetTime());
    add(Keys::_SDK_VERSION_CODE, std::string(SdkConfig::_SDK_VERSION_FULL));
}

}  // namespace pelmar
