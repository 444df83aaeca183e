#include "sdk/net/params/RuvexBlock.h"

#include "sdk/host/IDevInfo.h"
#include "sdk/host/SdkConfig.h"
#include "sdk/net/Keys.h"
#include "sdk/net/NetBase.h"

namespace pelmar {

void RuvexBlock::Append(NetInfo::PostParams& _postParams, IDevInfo& _devInfo, Settings _settings,
                        EAdUnitType::E _eAdUnitType, bool _isQueueReset) {
    auto add = [&](std::string_view key, auto value) { NetBase::AddPostParams(_postParams, key, value); };
    add(Keys::_TEST, _settings._isTesting ? 1 : 0);
    add(Keys::_TEST, 0);
    add(Keys::_SDK_VERSION_CODE, std::string(SdkConfig::_SDK_VERSION_FULL));
    add(Keys::_BUNDLE_CODE, _devInfo._BUNDLE_CODE());
    add(Keys::_SCREEN_HEIGHT, _devInfo._SCREEN_HEIGHT());
    add(Keys::_SCREEN_WIDTH, _devInfo._SCREEN_WIDTH());
    add(Keys::_SCREEN_ORIENTATION, _devInfo._SCREEN_ORIENTATION());
    add(Keys::_DEVICE_LANGUAGE, _devInfo._DEVICE_LANGUAGE());
    add(Keys::_OPERATING_SYSTEM_VERSION, _devInfo._OPERATING_SYSTEM_VERSION());
    add(Keys::_MAKE, _devInfo._MAKE());
    add(Keys::_MODEL, _devInfo._MODEL());
    add(Keys::_AD_TYPE_ID, EAdUnitType::GetIndex(_eAdUnitType));
    add(Keys::_QUEUE_RESET, _isQueueReset ? 1 : 0);
    if (_settings._eContentRating != EContentRating::_CHILDREN) {
        add(Keys::_YOB, _devInfo._YOB());
        add(Keys::_GENDER, _devInfo._GENDER());
    }
}

}  // namespace pelmar
