#pragma once
#include "engine/resources/Resources.h"
#include "game/framework/Tool.h"

#include <vector>

namespace game {

// The sponge: rubbed over the bus ("bus") it covers it with foam, a bubble a frame. At most
// PoolSize bubbles exist; after that the oldest one moves to the finger. The job is done on
// the bubble after BubbleToWin.
class ToolWash : public Tool {
public:
    engine::Resources::Template Bubbles;       // the bubble, tagged "bubble"
    std::vector<engine::NodeRef> BubblesInGame;  // oldest first
    int PoolSize = 35;
    int BubbleToWin = 50;
    int BubbleCount = 0;

    void OnHold() override;
    void OnRelease() override;

    // Bubbles are made on the screen of the tool's button, in front of the bus at depth 0.2.
    void CreateBubble();
};

}  // namespace game
