#include "sdk/net/Commands.h"

namespace pelmar::Commands {

std::string GetValue(int _enumName) {
    switch (static_cast<E>(_enumName)) {
        case E::_RUVEX_INIT: return "/init";
        case E::_RUVEX_SCENARIO_GET: return "/gs";
        case E::_RUVEX_RESERVE: return "";
        case E::_SESSION_TIME: return "/session";
        case E::_EVENT_INSTALL: return "/install";
        case E::_EVENT_RATE_APP: return "/ETRateApp";
        case E::_EVENT_ON_LOADED: return "/ETAdLoaded";
        case E::_EVENT_LOAD_FAILED: return "/ETLoadFailed";
        case E::_EVENT_SHOWING: return "/ETShow";
        case E::_EVENT_SHOW_ERROR: return "/ETShowError";
        case E::_EVENT_CLICK: return "/ETClick";
        case E::_EVENT_REWARD: return "/ETReward";
        case E::_CRASH_REPORT: return "/report";
        case E::_EVENTS: return "/events";
    }
    return "";
}

}  // namespace pelmar::Commands
