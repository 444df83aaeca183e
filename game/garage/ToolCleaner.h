#pragma once
#include "game/framework/Tool.h"

namespace game {

// The cobweb cleaner, the last tool of the stations: each web ("web") shrinks while the cleaner
// is on it and is gone below 0.3 of its size. When enough webs are gone, an arrow slides in from
// the right; letting go on it (its collider is tagged "trigger") takes the bus to the road.
class ToolCleaner : public Tool {
public:
    engine::NodeRef Stream;          // the cleaner's swirl, shown while it works on a web
    engine::NodeRef ArrowNextScene;  // the arrow to the road, waiting off the right edge
    int WebDestroyed = 0;
    int WebDestroyToWin = 4;

    void OnHold() override;
    void OnRelease() override;

    // Waits 2.5 s, slides the arrow from startPos to endPos in 1 s, then pulses it until a touch
    // is let go on it, which loads "road". Refused while it runs.
    void StartShowArrow();
    engine::Routine ShowArrow(engine::NodeRef tr, engine::Vec3 startPos, engine::Vec3 endPos);

private:
    void ShowStream(bool shown);

    engine::RoutineHandle m_showArrow;
};

}  // namespace game
