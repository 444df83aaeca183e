#pragma once
#include "engine/core/Vec3.h"

namespace game {

// Where the road screen's pieces go for the window's shape at build time. The road itself is
// the same world in both shapes; a narrow window sees it through a camera of a larger
// half-height, with sky above and a meadow below, and gets bigger controls around it. Nothing a
// child touches or follows reaches into the banner's band.
struct RoadLayout {
    float cameraSize;   // the game camera's half-height on the road screen
    float halfWidth;    // the world's half-width seen through it
    bool portrait;
    float hudScale;     // the coin counter and the finish button at the top
    float topY;         // their world y
    engine::Vec3 orderBar;  // the order panel's holder (the panel slides within it)
    float orderScale;
    float buttonsY;     // the start and stop buttons at the right edge
    float buttonScale;
    float finishScale;  // the finish panel's holder, at the centre
    float groundBottom; // world y down to which the ground is drawn
    // The road's world (ground, track, bus and what they carry) stands this much higher on the
    // screen than its own y says, so that its near verge keeps clear of the banner's band; the sky,
    // the HUD and what lies over the whole screen keep their places.
    float roadLift;
};

RoadLayout MakeRoadLayout();

}  // namespace game
