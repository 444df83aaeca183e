#pragma once
#include "engine/resources/Resources.h"
#include "game/framework/Tool.h"

namespace game {

// The hose: rinses the sponge's foam ("bubble") away; every bubble shrinks while the water is on
// it and is gone below 0.6 of its size. Every eighth bubble leaves a drip for the dryer.
class ToolWater : public Tool {
public:
    engine::NodeRef WaterStream;              // the jet, shown while the hose is held
    engine::Resources::Template pref_waterDrib;  // the drip, made where the bubble was
    int BubblesDestroyed = 0;
    int BubblesDestroyToWin = 4;

    void OnHold() override;
    void OnRelease() override;

private:
    void ShowStream(bool shown);
    void MakeDrip(const engine::Node& bubble);
};

}  // namespace game
