#include "game/scenes/GarageScreen.h"

#include "engine/anim/AnimationPlayer.h"
#include "engine/input/Screen.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "game/framework/ButtonExtra.h"
#include "game/framework/Buttons.h"
#include "game/framework/ScenesManager.h"
#include "game/garage/BusArt.h"
#include "game/garage/BusSelect.h"
#include "game/garage/Scene_0_manager.h"
#include "game/scenes/BannerBand.h"
#include "game/scenes/SceneParts.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace game {

namespace {

using engine::Node;
using engine::Vec3;

constexpr const char* kArt = "art/garage/";

// Where the room's pieces go for the window's shape; x of edge pieces are from the screen edge.
struct Layout {
    float halfWidth;
    float busScale, busY;  // the bus in the BusSelect object
    float floorTop;
    float doorY, doorScale;
    float shelfX, shelfY, shelfScale;
    float lampY, lampScale;
    float arrowY;
    Vec3 confirm;
    float confirmScale;
    float topY;  // the extra buttons and the coin counter
    float extraScale;  // of the extra buttons
    Vec3 counter;
    float smallScale;  // the coin counter and the floor props
    Vec3 tyres, cans;  // props on the floor
};

// In landscape the confirm stands at the right edge beside the bus (the screen lifts it clear of
// the banner's band): in a window nearer to square it is drawn smaller and nearer the edge, so
// that it keeps off the bus.
Vec3 ConfirmBesideTheBus(float a, float busScale, float& scale) {
    constexpr float kHalf = 0.22f, kFromEdge = 0.45f, kEdgeGap = 0.05f;
    float busRight = kBusSize.x / 2 * busScale;
    scale = std::clamp((a - busRight - kEdgeGap) / (2 * kHalf), 0.8f, 1.f);
    float x = a - kFromEdge - kHalf * scale >= busRight ? a - kFromEdge : a - kEdgeGap - kHalf * scale;
    return {x, -0.7f, 0};
}

Layout MakeLayout() {
    float a = engine::Screen::Aspect();
    if (a >= 1) {
        Layout l{.halfWidth = a, .busScale = 0.62f, .busY = 0.02f, .floorTop = -0.45f, .doorY = 0.18f, .doorScale = 1,
                 .shelfX = a - 0.36f, .shelfY = 0.38f, .shelfScale = 1, .lampY = 0.78f, .lampScale = 1, .arrowY = 0,
                 .confirm = {}, .confirmScale = 1, .topY = 0.86f, .extraScale = 1, .counter = {-a + 0.62f, 0.86f, 0},
                 .smallScale = 1, .tyres = {-a + 0.36f, -0.65f, 0}, .cans = {-a + 0.76f, -0.58f, 0}};
        l.confirm = ConfirmBesideTheBus(a, l.busScale, l.confirmScale);
        return l;
    }
    return {.halfWidth = a, .busScale = 0.31f, .busY = 0.2f, .floorTop = -0.05f, .doorY = 0.215f, .doorScale = 0.42f,
            .shelfX = a - 0.2f, .shelfY = 0.62f, .shelfScale = 0.45f, .lampY = 0.68f, .lampScale = 0.55f,
            .arrowY = -0.32f, .confirm = {0, -0.62f, 0}, .confirmScale = 0.85f, .topY = 0.85f, .extraScale = 0.8f,
            .counter = {0, 0.85f, 0},
            .smallScale = 0.62f, .tyres = {-a + 0.2f, -0.86f, 0}, .cans = {a - 0.2f, -0.9f, 0}};
}

Node& AddSprite(Node& parent, std::string name, const std::string& art, Vec3 local, int order, float scale = 1) {
    Node* node = parent.CreateChild(std::move(name));
    node->SetLocalPosition(local);
    node->SetLocalScale({scale, scale, 1});
    node->Add<engine::SpriteRenderer>(engine::Sprite::Load(kArt + art), order);
    return *node;
}

void AddCollider(Node& node, std::string tag) {
    node.SetTag(std::move(tag));
    node.Add<engine::BoxCollider2D>().SetSize(node.Get<engine::SpriteRenderer>()->DrawnSize());
}

// The wall, the garage door, the floor, the shelves with tools and tyres, and the lamp.
void AddRoom(Node& view, const Layout& l) {
    Node& room = *view.CreateChild("Room");
    room.SetLocalPosition({0, 0, 5});
    constexpr float kRoomWidth = 4;  // the wall's and the floor's pictures
    StretchToCover(AddSprite(room, "Wall", "wall", {0, 0, 0}, -10), kRoomWidth);
    AddSprite(room, "GarageDoor", "door", {0, l.doorY, 0}, -9, l.doorScale);
    StretchToCover(AddSprite(room, "Floor", "floor", {0, l.floorTop - 0.5f, 0}, -8), kRoomWidth);
    AddSprite(room, "ToolShelf", "shelf_tools", {-l.shelfX, l.shelfY, 0}, -7, l.shelfScale);
    AddSprite(room, "TyreShelf", "shelf_tyres", {l.shelfX, l.shelfY, 0}, -7, l.shelfScale);
    AddSprite(room, "Lamp", "lamp", {0, l.lampY, 0}, -6, l.lampScale);
    AddSprite(room, "TyreStack", "tyre_stack", l.tyres, -5, l.smallScale);
    AddSprite(room, "OilCans", "oil_cans", l.cans, -5, l.smallScale);
}

// Each bus with its wheels, standing on the floor in the moving BusSelect object.
void AddBuses(BusSelect& select, const Layout& l) {
    float wheelBottom = (kWheelOffsetBack.y - kWheelSize.y / 2) * l.busScale;
    AddSprite(select.node(), "Shadow", "shadow", {0, l.busY + wheelBottom + 0.02f, 0.1f}, 4, l.busScale);
    for (int i = 0; i < kBusCount; ++i)
        select.Buses.push_back([i, l](Node& parent) {
            Node& bus = BuildBus(parent, i, l.busScale, "Bus", 5);
            bus.SetLocalPosition({0, l.busY, 0});
            return &bus;
        });
    // In portrait a bus 4 units out would leave the garage empty for most of a change: the
    // drives end just past the window's edge.
    if (l.halfWidth < 1) select.DriveDistance = l.halfWidth + kBusSize.x / 2 * l.busScale + 0.05f;
    // A small overshoot and a settle: the arrow pops when tapped and rests at scale 1.
    select.mac_y = {{0, 0.5f}, {0.12f, 0.66f}, {0.35f, 0.44f}, {0.6f, 0.53f}, {1, 0.5f}};
}

void AddArrows(Node& view, BusSelect& select, const Layout& l) {
    Node& next = AddSprite(view, "NextArrow", "arrow", {l.halfWidth - 0.25f, l.arrowY, 0}, 10);
    AddCollider(next, "arrow");
    // The left arrow is the right one turned half round and mirrored back upright, so that
    // its tap pulse (negative height) keeps it upright.
    Node& prev = AddSprite(view, "PrevArrow", "arrow", {-l.halfWidth + 0.25f, l.arrowY, 0}, 10);
    prev.SetLocalEulerAngles({0, 0, 180});
    prev.SetLocalScale({1, -1, 1});
    AddCollider(prev, "arrow");
    select.NextArrow = &next;
    select.PrevArrow = &prev;
}

// The confirm button, with a slow glow so that it asks to be pressed.
void AddConfirm(Node& view, BusSelect& select, const Layout& l) {
    Node& button = AddSprite(view, "BtnNextScene", "btn_go", l.confirm, 10, l.confirmScale);
    AddCollider(button, "nextScene");
    LiftAbovePlayBottom(button);
    Node& glow = AddSprite(button, "Glow", "btn_go_glow", {0, 0, 0.01f}, 9);
    glow.Add<engine::AnimationPlayer>().AddClip("glow", 1.4f, engine::AnimationPlayer::WrapMode::Loop,
                                                 [](Node& node, float t) {
                                                     float s = 1 + 0.12f * std::sin(2 * std::numbers::pi_v<float> * t);
                                                     node.SetLocalScale({s, s, 1});
                                                 });
    glow.Get<engine::AnimationPlayer>()->Play();
    button.SetActive(false);
    select.BtnNextScene = &button;
}

Node& AddExtra(Node& view, std::string name, const std::string& art, float x, const Layout& l, Buttons::ButtonType type) {
    Node& button = AddSprite(view, std::move(name), art, {x, l.topY, 0}, 10, l.extraScale);
    AddCollider(button, "tool");
    button.Add<ButtonExtra>().me_buttonType = type;
    return button;
}

void AddExtraButtons(Node& view, ScenesManager& flow, BusSelect& select, const Layout& l) {
    select.BtnSite = &AddExtra(view, "BtnSite", "btn_settings", l.halfWidth - 0.144f, l, Buttons::ButtonType::site);
    select.BtnRate = &AddExtra(view, "BtnRate", "btn_rate", l.halfWidth - 0.44f, l, Buttons::ButtonType::rate);
    select.BtnExit = &AddExtra(view, "BtnExit", "btn_exit", -l.halfWidth + 0.144f, l, Buttons::ButtonType::quit);

    Node* registry = view.CreateChild("Buttons");
    auto& buttons = registry->Add<Buttons>();
    buttons.mac_click = {{0, 1}, {0.3f, 0.82f}, {0.65f, 1.12f}, {1, 1}};
    buttons.mc_buttonRate = select.BtnRate;
    flow.mc_buttons = registry;
}

// A coin on a panel and three digit slots, hundreds to ones.
void AddCoinsCounter(Node& view, BusSelect& select, const Layout& l) {
    Node& panel = AddSprite(view, "CoinsCounter", "coins_panel", l.counter, 10, l.smallScale);
    AddDigits(panel, {0.085f, 0, -0.01f}, 0.115f, 0.5f, 11);
    select.CoinsCounter = &panel;
}

}  // namespace

Scene_0_manager& AddGarageScreen(Node& root, ScenesManager& flow) {
    auto& garage = AddScreen<Scene_0_manager>(root, flow, {"GarageManager", "Garage", "", "musicStart", true});
    Node& view = *garage.SceneGO;
    Layout l = MakeLayout();
    AddRoom(view, l);

    Node* busNode = view.CreateChild("BusSelect");
    busNode->SetLocalPosition({-4, 0, 0});  // off-screen until the first arrival
    auto& select = busNode->Add<BusSelect>();
    garage.Bus = busNode;
    AddBuses(select, l);
    AddArrows(view, select, l);
    AddConfirm(view, select, l);
    AddExtraButtons(view, flow, select, l);
    AddCoinsCounter(view, select, l);
    return garage;
}

}  // namespace game
