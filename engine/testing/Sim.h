#pragma once
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/scene/World.h"

#include <functional>
#include <memory>

namespace engine::testing {

// The headless test fixture: a fresh world with a fixed frame time, seeded randomness, the
// in-memory settings store, a screen of a chosen size and scripted touches.
class Sim {
public:
    struct Options {
        float dt = 1.f / 60.f;
        uint64_t seed = 1;
        int width = 1280;
        int height = 720;
    };
    Sim();
    explicit Sim(Options options);
    ~Sim();

    World& world() { return *m_world; }
    Node& root() { return m_world->sceneRoot(); }
    float dt() const { return m_options.dt; }

    void Step(int frames = 1);
    void RunFor(float seconds);  // steps until at least `seconds` of game time have passed
    bool RunUntil(const std::function<bool()>& pred, float timeoutSeconds);  // false on time-out
    void LoadScene(int buildIndex);  // at once

    // Touches through the game camera (world points) or at screen pixels. Each call steps the
    // frames it needs: Tap presses for one frame and releases in the next.
    void PressAt(Vec2 screenPx);
    void MoveTo(Vec2 screenPx);
    void Release();
    void TapAt(Vec2 screenPx);
    Vec2 ToScreen(Vec3 world) const;
    void PressWorld(Vec3 world) { PressAt(ToScreen(world)); }
    void MoveWorld(Vec3 world) { MoveTo(ToScreen(world)); }
    void TapWorld(Vec3 world) { TapAt(ToScreen(world)); }

    // Called in frame step 6; the headless renderer hooks in here.
    std::function<void()> draw;

private:
    Options m_options;
    std::unique_ptr<World> m_world;
};

}  // namespace engine::testing
