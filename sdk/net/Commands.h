#pragma once
#include <string>

namespace pelmar {

// The requests of the publisher's services and their paths on the wire.
namespace Commands {

enum class E {
    _RUVEX_INIT = 0,
    _RUVEX_SCENARIO_GET = 1,
    _RUVEX_RESERVE = 2,
    _SESSION_TIME = 3,
    _EVENT_INSTALL = 4,
    _EVENT_RATE_APP = 5,
    _EVENT_ON_LOADED = 9,
    _EVENT_LOAD_FAILED = 10,
    _EVENT_SHOWING = 11,
    _EVENT_SHOW_ERROR = 12,
    _EVENT_CLICK = 13,
    _EVENT_REWARD = 14,
    _CRASH_REPORT = 15,
    _EVENTS = 16,
};

// The path of a command ("/init"); "" for the reserve request and for any other number.
std::string GetValue(int _enumName);
inline std::string GetValue(E _enumName) { return GetValue(static_cast<int>(_enumName)); }

}  // namespace Commands

}  // namespace pelmar
