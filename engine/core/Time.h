#pragma once
#include <cstdint>

namespace engine {

// Frame time, read by everything that runs in a frame. Advanced once per frame by the frame loop.
class Time {
public:
    static float deltaTime;             // seconds of the current frame
    static double time;                 // game seconds since the world started
    static double realtimeSinceStartup; // wall seconds since the world started (fixed-step runs: same as time)
    static uint64_t frameCount;         // frames started so far

    static void Reset();
    static void Advance(float dt, double realElapsed);
};

}  // namespace engine
