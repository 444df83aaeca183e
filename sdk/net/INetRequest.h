#pragma once
#include "sdk/ads/EAdNetworkType.h"
#include "sdk/ads/EAdUnitType.h"
#include "sdk/net/NetBase.h"
#include "sdk/net/NetInfo.h"

#include <string>

namespace pelmar {

// Every request of the SDK to the publisher's services. Prices are EAdUnitPrice numbers
// (0 low, 1 medium, 2 high); the curation callbacks get the reply text ("" on failure) and the
// requested ad type.
class INetRequest {
public:
    virtual ~INetRequest() = default;

    virtual void OnInstallRefferer(std::string _installRefferer) = 0;
    virtual void RuvexInit(DL_OnReceive _onReceive, EAdUnitType::E _eAdUnitType, std::string _eAdUnitTypeList,
                           bool _isQueueReset) = 0;
    virtual void RuvexScenarioGet(DL_OnReceive _onReceive, EAdUnitType::E _eAdUnitType, bool _isQueueReset) = 0;
    virtual void SendSessionTime(int _sessionTime) = 0;
    virtual void SendEventLoaded(EAdNetworkType::E _eAdNetworkType, EAdUnitType::E _eAdUnitType, int _adUnitPrice,
                                 std::string _pelmarAdId) = 0;
    virtual void SendEventLoadFailed(EAdNetworkType::E _eAdNetworkType, EAdUnitType::E _eAdUnitType, int _adUnitPrice,
                                     std::string _pelmarAdId, int _errorCode) = 0;
    virtual void SendEventShowing(EAdNetworkType::E _eAdNetworkType, EAdUnitType::E _eAdUnitType, int _adUnitPrice,
                                  int _ruleId, std::string _pelmarAdId) = 0;
    virtual void SendEventShowingError(EAdNetworkType::E _eAdNetworkType, int _adUnitPrice, std::string _pelmarAdId,
                                       EAdUnitType::E _eAdUnitType, std::string _messageError) = 0;
    virtual void SendEventClick(EAdNetworkType::E _eAdNetworkType, EAdUnitType::E _eAdUnitType, int _adUnitPrice,
                                int _ruleId, std::string _pelmarAdId) = 0;
    // The reply goes to the callback (Ruvex.OnRewardData).
    virtual void SendEventRewarded(DL_OnReceive _onReceive, EAdNetworkType::E _eAdNetworkType, int _adUnitPrice,
                                   int _ruleId, std::string _pelmarAdId, bool _isIgnore) = 0;
    virtual void SendRateAppResult(DL_OnReceive _onReceive, int _rateResult) = 0;
    // Reports about the SDK itself: an error ("???") or a warning ("!!!"), dropped while the
    // queue is full.
    virtual void CrashError(std::string _className, std::string _methodName, std::string _code,
                            std::string _messageCodeError) = 0;
    virtual void CrashWarn(std::string _className, std::string _methodName, std::string _code,
                           std::string _messageCodeError) = 0;
    virtual void SendCrashReport(std::string _crashDetails, std::string _error) = 0;
    virtual void SetEventsUID(Dl_OnEvents _onEvents, std::string _uId) = 0;
    // Adds one analytics event to the next batch.
    virtual void AddEvents(std::string _name, std::string _subName, std::string _extra, float _value) = 0;
};

}  // namespace pelmar
