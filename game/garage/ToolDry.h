#pragma once
#include "game/framework/Tool.h"

namespace game {

// The dryer: blows water drops ("water") away while the finger moves over them.
class ToolDry : public Tool {
public:
    int BubblesDestroyed = 0;
    int BubblesDestroyToWin = 4;
    engine::Vec3 prevPosition;  // the touch in screen pixels at the previous hold frame

    void OnHold() override;
    void OnRelease() override;
};

}  // namespace game
