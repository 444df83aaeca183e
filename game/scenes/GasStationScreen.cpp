#include "game/scenes/GasStationScreen.h"

#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/Animator.h"
#include "engine/anim/LineRenderer.h"
#include "engine/input/Screen.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "game/garage/BusArt.h"
#include "game/garage/GasStationController.h"
#include "game/framework/SpriteNumber.h"
#include "game/garage/GasStationSceneManager.h"
#include "game/scenes/BannerBand.h"
#include "game/scenes/LineBetween.h"
#include "game/scenes/MonkeyArt.h"
#include "game/scenes/SceneParts.h"
#include "game/scenes/WashScreenParts.h"

#include <algorithm>
#include <numbers>

namespace game {

namespace {

using engine::Node;
using engine::Vec3;

constexpr float kDriveSeconds = 8;

struct Layout {
    const char* background;
    float busScale, floorY, busStopX;
    Vec3 pump;
    float pumpScale;
    bool pumpFlipped;   // the holster on the pump's left, toward the bus
    float pistolScale;
    Vec3 gauge;         // x is taken from the screen edge when it slides in
    float gaugeScale;
    float monkeyScale, monkeyStandX, monkeyY;
    float fillFacing, fillArm;  // how the attendant turns and points at the filler
    Vec3 next;
    float nextScale;
    float BusY() const { return floorY - (kWheelOffsetBack.y - kWheelSize.y / 2) * busScale; }
    Vec3 Filler() const {
        return Vec3{busStopX, BusY(), 0} + kFillerOffset * busScale;
    }
};

// In landscape the pump and the attendant stand right of the gauge's place at the left edge and
// the bus stops near the right edge; windows squarer than 16:9 draw all three smaller.
Layout MakeLayout() {
    float a = engine::Screen::Aspect();
    if (a >= 1) {
        float f = std::min(1.f, a / 1.78f), w = std::min(a, 1.78f);
        float pumpScale = 0.85f * f, busScale = 0.62f * f, pumpX = -w + 0.42f + 0.35f * pumpScale;
        return {.background = "gasstation/forecourt_wide", .busScale = busScale, .floorY = -0.62f,
                .busStopX = w - 0.3f * f - 1.5f * busScale, .pump = {pumpX, -0.1f, 1}, .pumpScale = pumpScale,
                .pumpFlipped = false, .pistolScale = f, .gauge = {0, 0.05f, -0.5f}, .gaugeScale = 1,
                .monkeyScale = 0.75f * f, .monkeyStandX = pumpX + 0.44f * f, .monkeyY = -0.66f, .fillFacing = 1,
                .fillArm = 95, .next = {a - 0.4f, -0.74f, -0.5f}, .nextScale = 1};
    }
    return {.background = "gasstation/forecourt_tall", .busScale = 0.33f, .floorY = -0.46f, .busStopX = 0.04f,
            .pump = {0.3f, 0.26f, 1}, .pumpScale = 0.6f, .pumpFlipped = true, .pistolScale = 0.55f,
            .gauge = {0, 0.42f, -0.5f}, .gaugeScale = 0.55f, .monkeyScale = 0.6f, .monkeyStandX = -0.28f,
            .monkeyY = AbovePlayBottom(-0.9f, 0), .fillFacing = -1, .fillArm = 140, .next = {a - 0.4f, -0.8f, -0.5f},
            .nextScale = 0.8f};
}

// The wheels turn a full round per second of the clip at speed 1; the drive-in's speed falls
// from its start to nothing, as the bus brakes to a stop.
void AddBus(Node& view, GasStationSceneManager& screen, GasStationController& control, const Layout& l) {
    Node& bus = *view.CreateChild("Bus");
    bus.SetLocalPosition({-4, l.BusY(), 0.5f});
    bus.Add<engine::AnimationPlayer>().AddClip("busMoving", 1, engine::AnimationPlayer::WrapMode::Loop, [](Node& node, float t) {
        for (const char* wheel : {"Wheel1", "Wheel2"})
            if (Node* w = node.FindDeep(wheel)) w->SetLocalEulerAngles({0, 0, -360 * t});
    });
    Node& body = *bus.CreateChild("BusBody");
    float start = -engine::Screen::Aspect() - 1.7f * l.busScale - 0.3f;  // just off the left edge
    float distance = l.busStopX - start;
    control.StartAxel_y = {{0, start, 0, 2 * distance}, {1, l.busStopX, 0, 0}};  // braking to a stop
    float turnsPerSecond = 2 * distance / kDriveSeconds / (2 * std::numbers::pi_v<float> * kWheelRadius * l.busScale);
    control.WheelStartAxel_y = engine::AnimationCurve::Linear(0, turnsPerSecond, 1, 0);
    control.Bus = bus.Ref();
    control.BusAnim = bus.Ref();
    screen.BusBody = body.Ref();
    for (int i = 0; i < kBusCount; ++i)
        screen.Buses.push_back([i, l](Node& parent) {
            Node& picture = BuildBus(parent, i, l.busScale, "Bus", 5);
            AddWashSprite(picture, "Filler", "fuel/filler", kFillerOffset + Vec3{0, 0, -0.01f}, 7);
            return &picture;
        });
}

// The pump's picture faces right; flipped, its holster and hose outlet are on its left.
struct Pump {
    Node* node;
    float side;  // 1 or -1: the side of the holster
    Vec3 At(float x, float y, float z) const { return node->TransformPoint({x * side, y, z}); }
};

Pump AddPump(Node& view, const Layout& l) {
    Node& pump = *view.CreateChild("Pump");
    pump.SetLocalPosition(l.pump);
    pump.SetLocalScale({l.pumpScale, l.pumpScale, 1});
    AddWashSprite(pump, "Picture", "gasstation/pump", {}, 2).Get<engine::SpriteRenderer>()->flipX = l.pumpFlipped;
    AddWashSprite(pump, "Coin", "gasstation/coin_icon", {-0.13f, 0.17f, -0.02f}, 3);
    Node& price = *pump.CreateChild("MoneyCounter");
    price.SetLocalPosition({0.03f, 0.17f, -0.02f});
    AddDigits(price, {}, 0.105f, 0.45f, 3).Set(0);
    return {&pump, l.pumpFlipped ? -1.f : 1.f};
}

// The pistol hangs in the pump's holster behind the bus, pointing at it (its picture points left
// and is turned round by its x scale, which the station pulses).
Node& AddPistol(Node& view, const Pump& pump, const Layout& l) {
    Node& holder = *view.CreateChild("PistolHolder");
    holder.SetLocalScale({l.pistolScale, l.pistolScale, 1});
    Node& pistol = AddWashSprite(holder, "Pistol", "gasstation/pistol", {}, 12);
    Vec3 hook = pump.At(0.31f, 0.18f, 0);
    pistol.SetPosition({hook.x + 0.1f * l.pistolScale * pump.side, hook.y, 0.9f});
    pistol.SetLocalScale({-1, 1, 1});
    pistol.SetTag("tool");
    pistol.Add<engine::BoxCollider2D>().SetSize({0.46f, 0.4f});  // a little over the picture: small fingers
    pistol.CreateChild("HoseEnd")->SetLocalPosition({0.1f, -0.11f, 0.05f});
    return pistol;
}

// After the monkey in tree order: the monkey carries the pistol, and the hose follows it.
void AddHose(Node& view, const Pump& pump, Node& pistol, const Layout& l) {
    Node& outlet = *pump.node->CreateChild("Outlet");
    outlet.SetPosition(pump.At(0.23f, -0.44f, -0.05f));
    Node& hose = *view.CreateChild("Hose");
    hose.SetLocalPosition({0, 0, 0.6f});  // behind the bus, as the pump is
    auto& line = hose.Add<engine::LineRenderer>();
    line.width = 0.035f * l.pistolScale;
    line.startColor = line.endColor = engine::Color::Rgb(0x2b2b3a);
    line.sortingOrder = 3;
    auto& between = hose.Add<LineBetween>();
    between.From = outlet.Ref();
    between.To = pistol.Find("HoseEnd")->Ref();
    between.Sag = 0.12f * l.pistolScale;
    between.Segments = 12;
}

float Ease(float t) { return t * t * (3 - 2 * t); }

// The attendant walks in from the left edge, takes the pistol to the bus's filler when it is
// pressed, hangs it back when the tank is full and walks away; its body walks or stands.
void AddMonkey(Node& view, GasStationController& control, Node& pistol, const Layout& l) {
    MonkeyParts m = BuildMonkey(view, "Monkey", MonkeyJob::Attendant, l.monkeyScale, 14);
    float startX = -engine::Screen::Aspect() - 0.3f, standX = l.monkeyStandX, y = l.monkeyY;
    m.root->SetLocalPosition({startX, y, 0.1f});
    Vec3 hook = pistol.position();
    // The nozzle's tip, at the picture's left end, turned round to the right, in the filler, in
    // front of the bus and of the attendant.
    Vec3 filled = l.Filler() - Vec3{0.17f, 0.04f, 0} * l.pistolScale;
    filled.z = 0.05f;
    engine::NodeRef pistolRef = pistol.Ref();
    auto at = [m, y](float x, float facing) {
        m.root->SetLocalPosition({x, y, 0.1f});
        m.body->SetLocalScale({facing, 1, 1});
    };
    auto carry = [m, pistolRef](Vec3 from, Vec3 to, float t) {
        float k = Ease(std::min(t / 0.8f, 1.f));
        if (pistolRef) pistolRef->SetPosition(Vec3::Lerp(from, to, k));
        return k;
    };
    auto& walk = m.root->Add<engine::Animator>();
    using C = engine::Animator::Condition;
    walk.AddState({"Away", [at, startX](Node&, float) { at(startX, 1); }});
    walk.AddState({"Enter", [at, startX, standX](Node&, float t) { at(startX + (standX - startX) * std::min(t / 3.5f, 1.f), 1); }, false, 3.5f});
    walk.AddState({"Ready", [at, standX, m](Node&, float) {
        at(standX, 1);
        m.armFront->SetLocalEulerAngles({});
    }});
    float facing = l.fillFacing, arm = l.fillArm;
    walk.AddState({"Fill", [at, carry, standX, hook, filled, m, facing, arm](Node&, float t) {
        at(standX, facing);
        m.armFront->SetLocalEulerAngles({0, 0, arm * carry(hook, filled, t)});
    }});
    walk.AddState({"Return", [at, carry, standX, hook, filled, m, facing, arm](Node&, float t) {
        at(standX, facing);
        m.armFront->SetLocalEulerAngles({0, 0, arm * (1 - carry(filled, hook, t))});
    }, false, 1});
    walk.AddState({"Leave", [at, startX, standX](Node&, float t) { at(standX + (startX - standX) * std::min(t / 3.5f, 1.f), -1); }, false, 3.5f});
    walk.AddTransition("Away", "Enter", {C::Bool("monkeyEnter", true)});
    walk.AddTransition("Enter", "Ready", {C::End()});
    walk.AddTransition("Ready", "Fill", {C::Bool("pistolPressed", true)});
    walk.AddTransition("Fill", "Return", {C::Bool("endFill", true)});
    walk.AddTransition("Return", "Leave", {C::End()});

    auto& steps = m.body->Add<engine::Animator>();
    steps.AddState({"Stand", [m](Node&, float t) { MonkeyStand(m, t); }});
    steps.AddState({"Walk", [m](Node&, float t) { MonkeyWalk(m, t); }});
    steps.AddTransition("Stand", "Walk", {C::Bool("isWalking", true)});
    steps.AddTransition("Walk", "Stand", {C::Bool("isWalking", false)});
    control.MonkeyAnimator = m.root;
    control.MonkeyBodyAnimator = m.body;
}

// The fuel gauge: a tube that fills from the bottom and the units above it. It waits off the
// left edge; the station glides it in.
void AddGauge(Node& view, GasStationController& control, const Layout& l) {
    Node& panel = *view.CreateChild("GasCounterTransform");
    panel.SetLocalPosition({-engine::Screen::Aspect() - 0.4f, l.gauge.y, l.gauge.z});
    panel.SetLocalScale({l.gaugeScale, l.gaugeScale, 1});
    AddWashSprite(panel, "Panel", "gasstation/gauge_panel", {}, 20);
    Node& slider = *panel.CreateChild("GasCounterSlider");
    slider.SetLocalPosition({0, -0.57f, -0.01f});
    slider.SetLocalScale({1, 0, 1});
    AddWashSprite(slider, "Fill", "gasstation/gauge_fill", {0, 0.035f, 0}, 21);  // a tenth of the tube
    AddWashSprite(panel, "Glass", "gasstation/gauge_glass", {0, -0.22f, -0.02f}, 22);
    Node& units = *panel.CreateChild("GasCounter");
    units.SetLocalPosition({0, 0.28f, -0.02f});
    AddDigits(units, {-0.05f, 0, 0}, 0.1f, 0.42f, 22).Set(0);
    control.GasCounterTransform = panel.Ref();
    control.GasCounterSlider = slider.Ref();
    control.GasCounter = units.Ref();
}

// It waits off the right edge, as high as keeps it clear of the banner's band while the station
// pulses it (its node's scale, up to 1.1): its size is its picture's and its hit area's own.
void AddNextButton(Node& view, GasStationController& control, const Layout& l) {
    constexpr float kPulsed = 1.1f;
    float size = 0.56f * l.nextScale;
    Node& button = *view.CreateChild("ButtonNext");
    button.SetLocalPosition({engine::Screen::Aspect() + 0.4f, AbovePlayBottom(l.next.y, size / 2 * kPulsed), l.next.z});
    AddWashSprite(button, "Picture", "framework/btn_next", {}, 30, l.nextScale);
    button.SetTag("button");
    button.Add<engine::BoxCollider2D>().SetSize({size, size});
    control.ButtonNext = button.Ref();
}

}  // namespace

GasStationSceneManager& AddGasStationScreen(Node& root, ScenesManager& flow) {
    Layout l = MakeLayout();
    auto& screen = AddScreen<GasStationSceneManager>(root, flow, {"GasStationManager", "GasStation", "", "musicStart"});
    Node& view = *screen.SceneGO;
    StretchToCover(AddWashSprite(view, "Background", l.background, {0, 0, 5}, -10), engine::Screen::Aspect() >= 1 ? 4 : 1.3f);
    auto& control = view.CreateChild("GasStationController")->Add<GasStationController>();
    screen.GasStationControl = control.node().Ref();

    AddBus(view, screen, control, l);
    Pump pump = AddPump(view, l);
    Node& pistol = AddPistol(view, pump, l);
    control.Pistol = pistol.Ref();
    control.MoneyCounter = pump.node->Find("MoneyCounter")->Ref();
    AddMonkey(view, control, pistol, l);
    AddHose(view, pump, pistol, l);
    AddGauge(view, control, l);
    AddNextButton(view, control, l);
    return screen;
}

}  // namespace game
