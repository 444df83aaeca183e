#include "engine/core/Time.h"

namespace engine {

float Time::deltaTime = 0;
double Time::time = 0;
double Time::realtimeSinceStartup = 0;
uint64_t Time::frameCount = 0;

void Time::Reset() {
    deltaTime = 0;
    time = 0;
    realtimeSinceStartup = 0;
    frameCount = 0;
}

void Time::Advance(float dt, double realElapsed) {
    deltaTime = dt;
    time += dt;
    realtimeSinceStartup = realElapsed;
    ++frameCount;
}

}  // namespace engine
