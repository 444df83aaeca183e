#include "game/scenes/BrokenBridgeTask.h"

#include "engine/anim/AnimationPlayer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "game/framework/DragAndDrop.h"
#include "game/road/AnimalCounter.h"
#include "game/road/BridgePuzzle.h"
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

// The deck: eight boards from x 1.0 across the creek; boards 1, 3, 4 and 6 are missing.
constexpr float kDeckFrom = 1.0f, kBoard = 0.15f;
constexpr int kGaps[] = {1, 3, 4, 6};
constexpr float kDeckY = -0.62f;
constexpr float kNailY[] = {-0.44f, -0.8f};
constexpr const char* kColours[] = {"red", "yellow", "green", "blue"};
// The panel holder stands over the bridge as the panned camera sees it (at x 1 while the bus
// waits at x -0.6), just low enough that the panel, shown, fits under the top of the view and,
// hidden, is wholly above it.
constexpr float kPanelX = 1.6f;
constexpr float kPanelBelowTop = 1.05f;
constexpr float kPanelZ = -2;
constexpr float kPlankGap = 0.24f;
// The hammer's point that finds the nails is up the handle from its head.
constexpr Vec3 kHeadFromPoint{-0.16f, -0.2f, 0};
constexpr Vec3 kGripFromPoint{0.12f, 0.14f, 0};

float BoardX(int board) { return kDeckFrom + kBoard * (board + 0.5f); }

void AddNail(Node& task, BridgePuzzle& puzzle, float x, float y, int index) {
    Node* nail = task.CreateChild("Nail" + std::to_string(index));
    nail->SetLocalPosition({x, y, 0.2f});  // behind the hammer (z 0), which wins a touch on both
    // The hit area sits where the hammer's finding point is while its head is on the nail.
    AddHitArea(*nail, "tool", {0.2f, 0.24f}, {-kHeadFromPoint.x, -kHeadFromPoint.y});
    AddRoadSprite(*nail, "Head", "nail", {}, 1);
    auto& sink = nail->Add<engine::AnimationPlayer>();
    sink.AddClip("hammer", 0.4f, engine::AnimationPlayer::WrapMode::Once, [](Node& n, float t) {
        if (Node* head = n.Find("Head")) head->SetLocalScale({1, 1 - 0.5f * t, 1});
    });
    nail->SetActive(false);
    puzzle.Nails.push_back(nail);
}

void AddPlank(Node& panel, Node& task, BridgePuzzle& puzzle, int i) {
    std::string colour = kColours[i];
    Node& place = AddRoadSprite(task, "Place" + std::to_string(i), "plank_place_" + colour, {BoardX(kGaps[i]), kDeckY, 0.5f}, 1);
    AddHitArea(place, "BridgePlace" + std::to_string(i), {kBoard, 0.5f});
    place.SetActive(false);
    puzzle.BridgeDropPlaces.push_back(&place);

    Node& plank = AddRoadSprite(panel, "Plank" + std::to_string(i), "plank_" + colour,
                                {(i - 1.5f) * kPlankGap, -0.02f, -0.05f}, 2);
    AddHitArea(plank, "plank", {0.22f, 0.5f});
    auto& dad = plank.Add<DragAndDrop>();
    dad.DropPlaceTag = "BridgePlace" + std::to_string(i);
    puzzle.BridgePieces.push_back(&plank);
    puzzle.BridgePiecesDAD.push_back(&plank);
}

// The hammer: a drag handle whose strike swings the picture about the handle's end.
Node& AddHammer(Node& view, BridgePuzzle& puzzle, float halfWidth) {
    Node* hammer = view.CreateChild("Hummer");
    hammer->SetLocalPosition({halfWidth + 3, 0, 0});  // out of the panned view until it slides in
    AddHitArea(*hammer, "hammer", {0.34f, 0.34f}, {-0.04f, -0.06f});
    Node* grip = hammer->CreateChild("Grip");
    grip->SetLocalPosition(kGripFromPoint);
    AddRoadSprite(*grip, "Picture", "hammer", kHeadFromPoint - kGripFromPoint, 0, 1, {0.2f, 0.2f});
    hammer->Add<DragAndDrop>();
    auto& strike = hammer->Add<engine::AnimationPlayer>();
    strike.AddClip("strike", 1.5f, engine::AnimationPlayer::WrapMode::Once, [](Node& n, float t) {
        float s = std::sin(4 * std::numbers::pi_v<float> * t);
        if (Node* g = n.Find("Grip")) g->SetLocalEulerAngles({0, 0, -35 * s * s});
    });
    puzzle.HummerTr = hammer;
    puzzle.HummerDAD = hammer;
    puzzle.HummerAnim = hammer;
    return *hammer;
}

}  // namespace

void AddBrokenBridge(const RoadTaskScene& scene, Node& block, float x, std::string name) {
    Node& task = AddTaskNode(block, std::move(name), x);
    auto& puzzle = task.Add<BridgePuzzle>();
    puzzle.animalCounter = &scene.counter.node();
    AddRoadSprite(task, "Creek", "creek", {1.23f, -1.275f, kOnGroundZ}, 0, 1);
    AddRoadSprite(task, "Hillock", "hillock", {1.98f, -0.1f, kOnGroundZ - 0.05f}, 0, 1, kPivotFeet);  // the creek comes from behind it
    AddRoadSprite(task, "Deck", "broken_bridge", {kDeckFrom + 4 * kBoard, kDeckY, 0.9f}, 0, 1);

    const RoadLayout& l = scene.layout;
    Node* holder = task.CreateChild("PanelHolder");
    holder->SetLocalPosition({kPanelX, l.cameraSize - l.roadLift - kPanelBelowTop, kPanelZ});
    Node& panel = AddRoadSprite(*holder, "Panel", "plank_panel", {0, 1.4f, 0}, 1);
    puzzle.Panel = &panel;
    for (int i = 0; i < 4; ++i) AddPlank(panel, task, puzzle, i);
    for (int i = 0; i < 4; ++i)
        for (int end = 0; end < 2; ++end) AddNail(task, puzzle, BoardX(kGaps[i]), kNailY[end], 2 * i + end);
    AddHammer(scene.view, puzzle, l.halfWidth);
}

}  // namespace game
