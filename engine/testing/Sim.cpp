#include "engine/testing/Sim.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Camera.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/os/Os.h"
#include "engine/storage/SettingsStore.h"

namespace engine::testing {

Sim::Sim() : Sim(Options{}) {}

Sim::Sim(Options options) : m_options(options) {
    Input::Reset();
    Os::Reset();
    Os::SetUrlOpener([](const std::string&) {});  // recorded in Os::OpenedUrls(), never opened
    SettingsStore::OpenInMemory();
    Screen::SetSize(options.width, options.height);
    Random::Seed(options.seed);
    m_world = std::make_unique<World>();
    m_world->SetFixedClock(true);
}

Sim::~Sim() {
    m_world.reset();
    Input::Reset();
}

void Sim::Step(int frames) {
    for (int i = 0; i < frames; ++i) m_world->Frame(m_options.dt, draw);
}

void Sim::RunFor(float seconds) {
    double end = Time::time + seconds - 1e-6;
    while (Time::time < end) Step();
}

bool Sim::RunUntil(const std::function<bool()>& pred, float timeoutSeconds) {
    double end = Time::time + timeoutSeconds;
    while (!pred()) {
        if (Time::time >= end) return false;
        Step();
    }
    return true;
}

void Sim::LoadScene(int buildIndex) { m_world->LoadNow(buildIndex); }

void Sim::PressAt(Vec2 px) {
    Input::InjectPress(px);
    Step();
}

void Sim::MoveTo(Vec2 px) {
    Input::InjectMove(px);
    Step();
}

void Sim::Release() {
    Input::InjectRelease();
    Step();
}

void Sim::TapAt(Vec2 px) {
    PressAt(px);
    Release();
}

Vec2 Sim::ToScreen(Vec3 world) const {
    if (!Camera::main) return world.xy();
    return Camera::main->WorldToScreen(world);
}

}  // namespace engine::testing
