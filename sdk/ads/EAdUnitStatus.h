#pragma once

namespace pelmar {

// The state of an ad unit, as the facade reports it.
enum class EAdUnitStatus {
    _NULL = 0,
    _NOT_USED = 1,
    _LOADING = 2,
    _FAILED = 3,
    _WAIT_PERIOD = 4,
    _READY = 6,
    _SHOWED = 7,
    _CLOSED = 8,
};

}  // namespace pelmar
