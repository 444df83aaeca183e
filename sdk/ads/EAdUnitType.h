#pragma once

namespace pelmar::EAdUnitType {

// The ad types, numbered as the server numbers them.
enum class E {
    _SELECT = -2,
    _ALL = -1,
    _BANNER = 0,
    _INTERSTITIAL = 1,
    _REWARD = 2,
    _GAME_TOP = 3,
    _GAME_LIST = 4,
    _ERROR = -99,
};

// The number of a known type, -99 for any other.
inline int GetIndex(E _eAdUnitType) {
    int index = static_cast<int>(_eAdUnitType);
    return index >= -2 && index <= 4 ? index : -99;
}

// The type's text in store keys and logs: "Banner", "Interstitial", ...; "Error" for any other.
inline const char* GetString(E _eAdUnitType) {
    switch (_eAdUnitType) {
        case E::_SELECT: return "SELECT";
        case E::_ALL: return "All";
        case E::_BANNER: return "Banner";
        case E::_INTERSTITIAL: return "Interstitial";
        case E::_REWARD: return "Reward";
        case E::_GAME_TOP: return "gametop";
        case E::_GAME_LIST: return "gamelist";
        default: return "Error";
    }
}

}  // namespace pelmar::EAdUnitType
