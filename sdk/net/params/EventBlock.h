#pragma once
#include "sdk/ads/EAdNetworkType.h"
#include "sdk/ads/EAdUnitType.h"
#include "sdk/net/NetInfo.h"

#include <string>

namespace pelmar {

class IDevInfo;

// The parameters every advertisement and rate event carries after the default block.
class EventBlock {
public:
    // Appends, in order: "AdNetworkId" (-99 for an unknown network), "AdPriceLevel",
    // "PelmarAdId", "BundleVer", "AdTypeId" (the number as given), "T" (microseconds since the
    // app started), "SDKVerC". Empty values are left out.
    static void Append(NetInfo::PostParams& _postParams, IDevInfo& _devInfo, EAdNetworkType::E _eAdNetworkType,
                       int _adUnitPrice, std::string _pelmarAdId, EAdUnitType::E _eAdUnitType);
};

}  // namespace pelmar
