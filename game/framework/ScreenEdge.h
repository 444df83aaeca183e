#pragma once

namespace game {

// The world x of the screen's left and right edges, through the game camera. Sliding elements
// are placed relative to them.
class ScreenEdge {
public:
    static float Left;
    static float Right;

    static void Init();  // Left from screen point (0, 0); Right = -Left (the camera sits at x = 0)
};

}  // namespace game
