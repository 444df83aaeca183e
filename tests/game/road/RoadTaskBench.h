#pragma once
#include "engine/input/Camera.h"
#include "engine/scene/Node.h"
#include "game/road/Minigame.h"
#include "tests/game/road/RoadSceneBench.h"

#include <string>

namespace game::test {

// The real road with one of its tasks ahead: the road jumps to a few units before the task (the
// bus meets it a second or two after it has started), no obstacles appear, and the task is
// played (probability 1) unless a test says otherwise.
class RoadTaskBench : public RoadSceneBench {
public:
    static constexpr float kBusX = -0.6f;  // the bus's centre; it stops with the task's node there

    explicit RoadTaskBench(const std::string& task, int width = 1280, int height = 720, float ahead = 4.5f,
                           float dt = kDt)
        : RoadSceneBench(width, height, 2, 1, 0, dt) {
        Bus().BarierPrefs.clear();
        m_task = sim.root().FindDeep(task);
        JumpTo(RoadX(*m_task) - ahead);
        if (auto* m = TaskNode().Get<Minigame>()) m->Probability = 1;
    }

    engine::Node& TaskNode() { return *m_task; }
    template <class T> T& Task() { return *m_task->Get<T>(); }
    float TaskX() { return m_task->position().x; }
    float RoadX(const engine::Node& node) { return node.position().x - TheRoad().node().position().x; }

    // The road placed at `deltaPos` of its loop, as at the start of a trip.
    void JumpTo(float deltaPos) {
        TheRoad().StartDeltaPos = deltaPos;
        TheRoad().Init();
    }

    // Starts the bus and runs until it stands at the task (false after `timeout` seconds).
    bool DriveToTask(float timeout = 20) {
        Start();
        return sim.RunUntil([&] { return Bus().BusState == BusControl::State::onStop && TaskX() < kBusX + 0.1f; }, timeout);
    }

    bool StartButtonShown() { return StartButton().position().x < Bus().ScreenEdgePosition.x - 0.3f; }
    bool Shown(engine::NodeRef button) { return button && button->activeSelf() && button->position().x < Bus().ScreenEdgePosition.x; }
    float CameraX() { return engine::Camera::main->node().position().x; }

    // A finger pressed at `from`, moved to `to` over `frames` frames and lifted.
    void Drag(engine::Vec3 from, engine::Vec3 to, int frames = 24) {
        sim.PressWorld(from);
        for (int i = 1; i <= frames; ++i) sim.MoveWorld(engine::Vec3::Lerp(from, to, float(i) / frames));
        sim.Release();
    }

private:
    engine::Node* m_task = nullptr;
};

}  // namespace game::test
