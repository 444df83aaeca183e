#include "game/scenes/ChickenTask.h"

#include "engine/anim/Animator.h"
#include "engine/scene/Node.h"
#include "game/road/Chickens.h"
#include "game/scenes/RoadLayout.h"
#include "game/scenes/RoadParts.h"
#include "game/scenes/RoadTaskParts.h"
#include "game/scenes/RoadTasks.h"

#include <cmath>
#include <numbers>
#include <string>

namespace game {

namespace {

using engine::Node;
using engine::Vec3;

constexpr float kTau = 2 * std::numbers::pi_v<float>;

// Across both lanes ahead of the bus; the last two in the list run off first.
struct Spot {
    float x, y;
    bool brown;
};
constexpr Spot kSpots[] = {{0.82f, -0.5f, false}, {1.0f, -0.72f, true}, {1.2f, -0.47f, true},
                           {1.38f, -0.69f, false}, {1.56f, -0.52f, false}, {1.74f, -0.74f, true}};

// Pecking: the body dips forward now and then.
engine::Animator::Motion Peck(float phase) {
    return [phase](Node& n, float t) {
        float p = std::fmod(t / 1.4f + phase, 1.f);
        float dip = p < 0.18f ? std::sin(p / 0.18f * std::numbers::pi_v<float>) : 0;
        n.SetLocalPosition({0, 0, 0});
        n.SetLocalEulerAngles({0, 0, 28 * dip});
        n.SetLocalScale({1, 1, 1});
    };
}

engine::Animator::Motion Waddle() {
    return [](Node& n, float t) {
        float a = kTau * t / 0.3f;
        n.SetLocalPosition({0, 0.015f * std::abs(std::sin(a)), 0});
        n.SetLocalEulerAngles({0, 0, 9 * std::sin(a)});
        n.SetLocalScale({1, 1, 1});
    };
}

// Running in a fright: quick hops with the wings out (the body stretches up and down).
engine::Animator::Motion Panic() {
    return [](Node& n, float t) {
        float a = kTau * t / 0.22f;
        float up = std::abs(std::sin(a));
        n.SetLocalPosition({0, 0.05f * up, 0});
        n.SetLocalEulerAngles({0, 0, -12 + 8 * std::sin(2 * a)});
        n.SetLocalScale({1.08f - 0.08f * up, 0.92f + 0.12f * up, 1});
    };
}

void AddChickenAnimator(Node& body, float phase) {
    auto& animator = body.Add<engine::Animator>();
    animator.AddState({"IDDLE", Peck(phase), true, 0});
    animator.AddState({"WALK", Waddle(), true, 0});
    animator.AddState({"PANIC", Panic(), true, 0});
    for (const char* state : {"IDDLE", "WALK", "PANIC"})
        animator.AddAnyStateTransition(state, {engine::Animator::Condition::Trigger(state)});
}

}  // namespace

void AddChickens(const RoadTaskScene& scene, Node& block, float x, std::string name) {
    Node& task = AddTaskNode(block, std::move(name), x);
    auto& chickens = task.Add<Chickens>();
    AddRoadSprite(task, "Coop", "coop", {1.3f, -0.2f, 2.4f}, 0, 0.9f, kPivotFeet);
    for (int i = 0; i < int(std::size(kSpots)); ++i) {
        const Spot& s = kSpots[i];
        Node* chicken = task.CreateChild("Chicken" + std::to_string(i));
        chicken->SetLocalPosition({s.x, s.y, 0.5f * (s.y + 0.6f)});
        Node& body = AddRoadSprite(*chicken, "Body", s.brown ? "chicken_brown" : "chicken_white", {}, 0, 1, kPivotFeet);
        AddChickenAnimator(body, 0.17f * i);
        chickens.Chikens.push_back(chicken);
    }
    Node& horn = AddTaskButton(scene.buttons, "BtnHorn", "horn", 0, scene.layout);
    chickens.BtnHorn = &horn;
    chickens.Horn = horn.Find("Icon");
    // Half a unit under the view, as (1, -1.5) is in landscape: a taller view would see them stop in the meadow.
    chickens.RunTo = {1, -scene.layout.cameraSize - 0.5f, 0};
    chickens.HornReaction = engine::AnimationCurve({{0, 1}, {0.12f, 1.35f}, {0.3f, 1}, {0.45f, 1.3f}, {0.65f, 1}, {1, 1}});
}

}  // namespace game
