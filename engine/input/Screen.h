#pragma once

namespace engine {

// The screen (window or offscreen surface) in pixels. Taller than wide is portrait.
class Screen {
public:
    enum Orientation { Portrait = 1, PortraitUpsideDown = 2, LandscapeLeft = 3, LandscapeRight = 4 };

    static int width;
    static int height;
    static Orientation orientation;

    static void SetSize(int w, int h);  // also sets the orientation
    static float Aspect() { return height > 0 ? static_cast<float>(width) / height : 1.f; }
};

}  // namespace engine
