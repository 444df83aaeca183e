#pragma once
#include "engine/core/Vec3.h"
#include "engine/physics/Hit.h"

namespace engine {
class Node;
}

namespace game {

class Tool;

// What the washing tools share: the object under a tool's tip, spots that fade (their sprite is
// white with a falling alpha), rubbing that counts only while the finger moves, and the tick of
// a tool's button.
class WashTarget {
public:
    static engine::Hit UnderTip(const Tool& tool);  // point query at RayCastTarget; empty without one
    static float Alpha(const engine::Node& target);  // of its sprite; 1 without a sprite
    static void SetAlpha(engine::Node& target, float alpha);

    // One frame of rubbing a spot: a spot below alpha 0.4 is removed (true), otherwise its alpha
    // falls by rate x frame time.
    static bool Rub(engine::Node& target, float rate);

    // The touch in screen pixels as a 3D point (z 0), as rubbing tools keep it between frames.
    static engine::Vec3 TouchScreen();
    static bool MovedSince(engine::Vec3 prevPosition);  // more than 8 pixels since prevPosition

    static void ShowTick(const Tool& tool);  // the CheckGO of the tool's ParrentButton
};

}  // namespace game
