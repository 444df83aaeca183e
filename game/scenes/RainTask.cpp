#include "game/scenes/RainTask.h"

#include "engine/anim/AnimationPlayer.h"
#include "engine/scene/Node.h"
#include "game/road/BusControl.h"
#include "game/road/Dvorniki.h"
#include "game/road/RoadSceneManager.h"
#include "game/scenes/RoadLayout.h"
#include "game/scenes/RoadParts.h"
#include "game/scenes/RoadTaskParts.h"
#include "game/scenes/RoadTasks.h"
#include "game/scenes/SceneParts.h"

#include <cmath>
#include <numbers>
#include <string>

namespace game {

namespace {

using engine::Node;
using engine::Vec3;

constexpr int kDropKinds = 3;
constexpr int kSplashFrames = 4;
constexpr float kWipeSeconds = 2.6f;  // two sweeps: about as long as the wipers take to clear the drops
constexpr float kSweep = 105;         // degrees up from lying along the bottom edge

// A wiper lying along the bottom edge, pointing inwards, that sweeps up over the screen and back.
Node& AddWiper(Node& holder, std::string name, Vec3 pivot, bool fromLeft) {
    Node* wiper = holder.CreateChild(std::move(name));
    wiper->SetLocalPosition(pivot);
    AddRoadSprite(*wiper, "Arm", "wiper", {}, 0, 1, {0.04f, 0.5f}).SetLocalScale({fromLeft ? 1.f : -1.f, 1, 1});
    auto& player = wiper->Add<engine::AnimationPlayer>();
    player.AddClip("wipe", kWipeSeconds, engine::AnimationPlayer::WrapMode::Once, [fromLeft](Node& n, float t) {
        float s = std::sin(2 * std::numbers::pi_v<float> * t);
        float angle = kSweep * s * s;
        n.SetLocalEulerAngles({0, 0, fromLeft ? angle : -angle});
    });
    return *wiper;
}

engine::Resources::Template DropTemplate(int kind) {
    return [kind](Node& parent) { return &AddRoadSprite(parent, "Drop", "drop_" + std::to_string(kind), {}, 0); };
}

}  // namespace

void AddRain(const RoadTaskScene& scene) {
    const RoadLayout& l = scene.layout;
    Node* node = scene.view.CreateChild("Dvorniki");
    node->SetLocalPosition({0, -l.roadLift, 0});  // over the whole screen, wherever the road stands
    auto& rain = node->Add<Dvorniki>();
    rain.BlackScreen = scene.blackScreen;
    rain.DropsHalfHeight = l.cameraSize;
    for (int kind = 0; kind < kDropKinds; ++kind) rain.WaterDrops.push_back(DropTemplate(kind));

    // The wipers lie along the screen's bottom edge, each sweeping its half of the view.
    float scale = l.portrait ? 1.6f : 1;
    Node* holder = node->CreateChild("DvornikiHolder");
    holder->SetLocalPosition({0, -l.cameraSize - 0.02f, -5.2f});  // in front of the drops (z -5)
    holder->SetLocalScale({scale, scale, 1});
    float reach = l.halfWidth / scale;
    rain.LeftAnim = &AddWiper(*holder, "LeftWiper", {-reach + 0.08f, 0, 0}, true);
    rain.RightAnim = &AddWiper(*holder, "RightWiper", {reach - 0.08f, 0, 0}, false);
    holder->SetActive(false);
    rain.Holder = holder;
    scene.screen.DvornikiHolder = holder;

    Node& button = AddTaskButton(scene.buttons, "BtnDvorniki", "wiper_icon", 1, l);
    button.SetActive(false);
    rain.BtnDvorniki = &button;

    Node* splash = scene.bus.node().CreateChild("Splash");
    splash->SetLocalPosition({0.25f, -0.5f, -0.15f});
    for (int f = 0; f < kSplashFrames; ++f) {
        Node& frame = AddRoadSprite(*splash, "Splash" + std::to_string(f), "splash_" + std::to_string(f), {}, 3, 1, kPivotFeet);
        frame.SetActive(false);
        rain.WaterFalls.push_back(&frame);
    }
    scene.bus.DvornikiMinigame = node;
}

void AddPuddle(Node& block, float x, std::string name) {
    Node& puddle = AddRoadSprite(block, std::move(name), "puddle", {x, -0.6f, 3.5f}, 0, 1);
    AddHitArea(puddle, "water", {0.5f, 0.4f}, {0, 0.18f});
}

}  // namespace game
