#pragma once
#include "sdk/ads/EAdUnitType.h"
#include "sdk/ads/EContentRating.h"
#include "sdk/net/NetInfo.h"

namespace pelmar {

class IDevInfo;

// The parameters of the curation service's init and scenario requests, after the default block.
class RuvexBlock {
public:
    struct Settings {
        bool _isTesting = false;
        EContentRating _eContentRating = EContentRating::_CHILDREN;
    };

    // Appends, in order: "Test" (the testing flag), "Test" ("0"), "SDKVerC", "BundleVer", "H",
    // "W", "ScreenOrientation", "Lang", "OSV", "Make", "Model", "AdTypeId", "ResetQueue", and
    // "YOB" and "Gender" unless the app is for children. Empty values are left out.
    static void Append(NetInfo::PostParams& _postParams, IDevInfo& _devInfo, Settings _settings,
                       EAdUnitType::E _eAdUnitType, bool _isQueueReset);
};

}  // namespace pelmar
