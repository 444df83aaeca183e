#pragma once
#include "sdk/host/Callbacks.h"

namespace pelmar {

// The SDK root's dialogs and links.
class IPelmarCenterExtra {
public:
    virtual ~IPelmarCenterExtra() = default;

    virtual void AppQuitTry(DL_OnButtonResponce _onButtonResponce) = 0;  // the quit dialog
};

}  // namespace pelmar
