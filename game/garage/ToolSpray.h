#pragma once
#include "game/framework/Tool.h"

namespace game {

// The spray bottle: held over dry dirt ("dirt") it soaks it; a spot fades from alpha 1 and is
// gone below 0.5, about 3 s of spraying.
class ToolSpray : public Tool {
public:
    engine::NodeRef Stream;  // the mist: a ParticleSystem at the nozzle, puffed while on dirt
    int BubblesDestroyed = 0;
    int BubblesDestroyToWin = 4;

    void OnHold() override;
    void OnRelease() override;
};

}  // namespace game
