#pragma once
#include "engine/input/Camera.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/SettingsStore.h"
#include "engine/testing/Sim.h"
#include "game/framework/DragAndDrop.h"
#include "game/framework/ScenesManager.h"
#include "game/framework/ScreenEdge.h"
#include "game/garage/Detail.h"
#include "game/garage/DomkratController.h"
#include "game/garage/EngineRepair.h"
#include "game/scenes/GameScenes.h"
#include "sdk/host/PelmarCenterTemplate.h"
#include "tests/game/ShippedBanner.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace game::test {

// The real "road" scene, reached from the preloader through "main" with the banner's strip as the
// game ships it, at 1/64 s a frame (64 frames make one second exactly), with its repair stations
// opened by the scene flow and played with touches as a child would. `eachFrame` runs in every
// frame's drawing step.
class RepairBench {
public:
    static constexpr float kDt = 1.f / 64;
    static constexpr int kEngineRepair = 3;
    static constexpr int kJack = 4;

    explicit RepairBench(int width = 1280, int height = 720, std::function<void()> eachFrame = {})
        : sim({.dt = kDt, .width = width, .height = height}) {
        pelmar::RegisterPelmarCenterTemplate();
        RegisterGameScenes();
        sim.draw = std::move(eachFrame);
        ShippedBanner::Start(sim);
        ScenesManager::Manager->NextRealScene();
        sim.RunFor(2.5f);
    }
    ~RepairBench() { engine::SceneManager::ClearRegistry(); }

    // Opens a station for a bus and waits for the fades (1 s out, 1 s in).
    void Open(int screen, int bus = 0) {
        engine::SettingsStore::SetInt("busSelected", bus);
        ScenesManager::Manager->SwitchScene(screen);
        sim.RunFor(2.1f);
    }
    int OpenScreen() const { return ScenesManager::Manager ? ScenesManager::Manager->m_currScene : -1; }
    engine::Node& Find(const std::string& name) { return *sim.root().FindDeep(name); }

    // The pointer moved in even steps of at most 8 px, one frame each.
    void MoveAlong(engine::Vec2 from, engine::Vec2 to) {
        int steps = std::max(1, int(std::ceil(engine::Vec2::Distance(from, to) / 8)));
        for (int i = 1; i <= steps; ++i) sim.MoveTo(engine::Vec2::Lerp(from, to, float(i) / float(steps)));
    }
    void Drag(engine::Vec3 from, engine::Vec3 to) {
        engine::Vec2 a = sim.ToScreen(from), b = sim.ToScreen(to);
        sim.PressAt(a);
        MoveAlong(a, b);
        sim.Release();
    }

    // The engine repair. The glove takes what lies under its node, which rides 0.2 above the finger.
    EngineRepair& repair() { return *Find("EngineRepair").Get<EngineRepair>(); }
    Detail& detail(int i) { return *repair().Details[i]->Get<Detail>(); }
    std::vector<int> Broken() {
        std::vector<int> broken;
        for (int i = 0; i < 6; ++i)
            if (detail(i).BrokenGO->activeSelf()) broken.push_back(i);
        return broken;
    }
    engine::Vec3 HandGrip() { return repair().Hand->position() + engine::Vec3{0, 0.15f, 0}; }
    static engine::Vec3 Under(engine::Vec3 at) { return at - engine::Vec3{0, 0.2f, 0}; }
    // Moves the pointer in one jump so that the glove, held, comes over `at` without passing
    // over anything on the way.
    void HandTo(engine::Vec3 at) { sim.MoveWorld(Under(at)); }
    // Takes the glove from its rest, brings it over `take` and then lets go over `drop`.
    void Carry(engine::Vec3 take, engine::Vec3 drop) {
        sim.PressWorld(HandGrip());
        HandTo(take);
        HandTo(drop);
        sim.Release();
        sim.RunFor(1.2f);  // the glove back at its rest
    }
    void OpenTheHood() {
        sim.TapWorld({0, 0.5f, 0});
        sim.RunFor(1.1f);
    }
    void TakeOutBrokenParts() {
        for (int i : Broken()) Carry(repair().Details[i]->position(), repair().Bucket->position());
        sim.RunFor(3.2f);  // the bucket leaves, the panel comes down
    }
    void FitNewParts(int count = 3) {
        std::vector<int> broken;
        for (int i = 0; i < 6; ++i)
            if (detail(i).SocketGO->activeSelf()) broken.push_back(i);
        for (int k = 0; k < count; ++k)
            Carry(repair().NewDetails[broken[k]]->position(), repair().Details[broken[k]]->position());
    }

    // The jack station.
    DomkratController& jack() { return *Find("DomkratController").Get<DomkratController>(); }
    static DragAndDrop& Dad(const engine::NodeRef& node) { return *node->Get<DragAndDrop>(); }
    // A draggable carried so that its node ends over `to`.
    void DragItem(engine::Node& item, engine::Vec3 to) {
        engine::Vec2 hit = item.Get<engine::BoxCollider2D>()->offset();
        Drag(item.TransformPoint({hit.x, hit.y, 0}), to - engine::Vec3{0, Dad(item.Ref()).Displace, 0});
    }
    // Circles about the crank at `radius` px, clockwise or not, in steps of about 8 px.
    void Crank(bool clockwise, float turns, float radius = 40) {
        engine::Vec2 pivot = sim.ToScreen(jack().DomkratRotor->position());
        int steps = int(turns * 2 * std::numbers::pi_v<float> * radius / 8);
        auto at = [&](int i) {
            float a = (clockwise ? -1.f : 1.f) * 2 * std::numbers::pi_v<float> * float(i) * 8 / (2 * std::numbers::pi_v<float> * radius);
            return pivot + engine::Vec2{radius * std::cos(a), radius * std::sin(a)};
        };
        sim.PressAt(at(0));
        for (int i = 1; i <= steps; ++i) sim.MoveTo(at(i));
        sim.Release();
    }
    float Tilt() { return jack().Bus->localEulerAngles().z; }
    void PlaceTheJack() {
        sim.RunFor(1.1f);
        DragItem(*jack().DomkratGo, jack().DomkratHighlight->position());
        sim.RunFor(1.1f);
    }
    void Lift() {
        Crank(true, 5);
        sim.RunFor(1.1f);
    }
    void PullTheWheelOff() {
        engine::Vec3 wheel = jack().BrokenWheel->position();
        Drag(wheel, wheel + engine::Vec3{-0.6f, 0.5f, 0});
        sim.RunFor(2.1f);  // the wait, and the new wheel sliding in
    }
    void FitTheNewWheel() {
        DragItem(*jack().NewWheel, jack().WheelSocket->position());
        sim.RunFor(1.1f);
    }

    ShippedBanner banner;
    engine::testing::Sim sim;
};

}  // namespace game::test
