#pragma once
#include "sdk/host/Callbacks.h"

namespace pelmar::ui {

// The SDK's full-screen black curtain. A request made while a fade runs is dropped together
// with its callback.
class IFader {
public:
    virtual ~IFader() = default;

    // Black at once, then clear in about 0.75 s; then _onFader100 runs.
    virtual void StartingFrom50(OnFader _onFader100) = 0;
};

}  // namespace pelmar::ui
