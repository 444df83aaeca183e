#pragma once

namespace pelmar::EAdNetworkType {

// The ad networks, numbered as the server numbers them: 0-2 the publisher's own, 3-8 outside
// networks reached through the plugin, 9 never gets a rule.
enum class E {
    _CROSS_PROMOTION = 0,
    _EXCHANGE = 1,
    _PELMAR_ADVERTISING = 2,
    _ADMOB = 3,
    _FACEBOOK = 4,
    _UNITY_ADS = 5,
    _HUADS = 6,
    _APPLOVIN = 7,
    _IRON_SOURCE = 8,
    _GAME_OFFERS = 9,
    _ERROR = -99,
};

// The number of a known network, -99 for any other.
inline int GetIndex(E _eAdNetworkType) {
    int index = static_cast<int>(_eAdNetworkType);
    return index >= 0 && index <= 9 ? index : -99;
}

}  // namespace pelmar::EAdNetworkType
