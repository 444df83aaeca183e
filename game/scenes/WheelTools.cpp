#include "game/scenes/WheelTools.h"

#include "engine/core/Color.h"
#include "engine/input/Screen.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "game/framework/Button.h"
#include "game/garage/BusArt.h"
#include "game/garage/ToolWheelSelect.h"
#include "game/garage/ToolWheelUp.h"
#include "game/scenes/BannerBand.h"
#include "game/scenes/WashScreenParts.h"

#include <string>

namespace game {

namespace {

using engine::Node;
using engine::Vec2;
using engine::Vec3;

constexpr float kTipBelowTool = 0.2f;  // a held tool rides 0.2 above the finger: the nozzle is the finger
constexpr int kStageCount = 6;

// Drawing orders over the screen's bus (5, its wheels 6) and buttons (20 to 23).
constexpr int kStageOrder = 7;
constexpr int kGaugeOrder = 25;
constexpr int kTileOrder = 26;
constexpr int kDesignOrder = 27;
constexpr int kPumpOrder = 30;
constexpr int kAirOrder = 31;

struct PanelLayout {
    float designScale;
    float slideIn;  // how far the panel comes in: its curve's last value
    float rowsA[4];  // designs 0 to 3, the outer column
    float rowsB[4];  // designs 4 to 7, 0.3 further in, between the rows of the first
};

// Squeezes the rows at or below `top` toward it until the lowest design keeps clear of the banner's band.
void SqueezeRows(PanelLayout& l, float top, float bottom) {
    float k = SqueezeAbovePlayBottom(top, bottom, kWheelSize.y / 2 * l.designScale);
    for (float* rows : {l.rowsA, l.rowsB})
        for (int i = 0; i < 4; ++i)
            if (rows[i] <= top) rows[i] += (1 - k) * (top - rows[i]);
}

// Two staggered columns down the left edge; in portrait they keep clear of the small bus in the
// middle of the screen, four above it and four below.
PanelLayout MakePanelLayout() {
    PanelLayout l{0.5f, 1.02f, {0.77f, 0.33f, -0.11f, -0.55f}, {0.55f, 0.11f, -0.33f, -0.77f}};
    if (engine::Screen::Aspect() >= 1) {
        SqueezeRows(l, 0.77f, -0.77f);
        return l;
    }
    l = {0.36f, 0.95f, {0.86f, 0.56f, -0.52f, -0.82f}, {0.71f, 0.41f, -0.37f, -0.67f}};
    SqueezeRows(l, -0.37f, -0.82f);
    return l;
}

const engine::Color kTileTints[kWheelDesignCount] = {
    engine::Color::Rgb(0xfff1a8), engine::Color::Rgb(0xc9ecff), engine::Color::Rgb(0xffd6ea), engine::Color::Rgb(0xd4f7c9),
    engine::Color::Rgb(0xffd0d1), engine::Color::Rgb(0xe6dcff), engine::Color::Rgb(0xffe2c2), engine::Color::Rgb(0xcff5f0),
};

// The tool's node on its button: the icon is its sprite there.
Node& AddToolNode(Button& button, std::string name, const std::string& icon) {
    Node& node = AddWashSprite(button.node(), std::move(name), icon, {0, 0, -0.1f}, 21);
    button.ButtonTool = node.Ref();
    return node;
}

// A slide with an overshoot at 70 % that settles on `end` (the design's distance from its parking place).
engine::AnimationCurve PanelSlide(float end) { return {{0, 0, 0, 4}, {0.7f, end + 0.12f}, {1, end}}; }

Node& AddHitArea(Node& view, std::string name, const std::string& tag, Vec3 at, float scale,
                 std::vector<engine::NodeRef>& stages) {
    Node* area = view.CreateChild(std::move(name));
    area->SetPosition(at);
    area->SetLocalScale({scale, scale, 1});
    area->SetTag(tag);
    area->Add<engine::BoxCollider2D>().SetSize(kWheelSize);
    for (int i = 0; i < kStageCount; ++i) {
        Node& stage = AddWashSprite(*area, "Stage" + std::to_string(i), "wheels/tyre_stage_" + std::to_string(i), {}, kStageOrder);
        stage.SetActive(i == 0);
        stages.push_back(stage.Ref());
    }
    return *area;
}

}  // namespace

ToolWheelUp& AddWheelUpTool(Button& button, Node& view, Vec3 busAt, float busScale) {
    Node& node = AddToolNode(button, "ToolWheelUp", "wheels/pump_icon");
    node.SetTag("tool");
    float toolScale = button.node().localScale().y;
    Vec3 tip{0, -kTipBelowTool / toolScale, 0};
    // The pump's picture is 0.5 units square with the nozzle's end at pixel (6, 49) from its top left.
    Vec3 pumpCentre = tip + Vec3{0.19f, 0.24f, 0};
    auto& col = node.Add<engine::BoxCollider2D>();
    col.SetSize({0.44f, 0.44f});
    col.SetOffset(pumpCentre.xy());
    col.enabled = false;

    auto& tool = node.Add<ToolWheelUp>();
    tool.ParrentButton = button.node().Ref();
    tool.RayCastTarget = node.CreateChild("RayCastTarget");
    tool.RayCastTarget->SetLocalPosition(tip);
    tool.ToolGO = AddWashSprite(node, "ToolGO", "wheels/pump", pumpCentre, kPumpOrder).Ref();
    tool.ToolGO->SetActive(false);
    tool.FuelStream = AddWashSprite(node, "FuelStream", "wheels/air", tip + Vec3{0, -0.04f, 0}, kAirOrder, 0.7f).Ref();
    tool.FuelStream->SetActive(false);

    // The tyres' hit areas lie over the wheels and the bus body but under its mud, so that the
    // earlier tools still reach the mud on the wheel arches.
    Vec3 areaAt = busAt + Vec3{0, 0, -0.01f};
    tool.Wheel_1 = AddHitArea(view, "Wheel_1", "wheel1", areaAt + kWheelOffsetBack * busScale, busScale, tool.Wheel_1_stages).Ref();
    tool.Wheel_2 = AddHitArea(view, "Wheel_2", "wheel2", areaAt + kWheelOffsetFront * busScale, busScale, tool.Wheel_2_stages).Ref();

    bool landscape = engine::Screen::Aspect() >= 1;
    float gaugeScale = landscape ? 0.5f : 0.4f;
    // The gauge waits 1 below its place on screen, where it keeps clear of the banner's band.
    Node& gauge = AddWashSprite(view, "AirCounter", "wheels/gauge", {}, kGaugeOrder, gaugeScale);
    gauge.SetPosition({engine::Screen::Aspect() - (landscape ? 0.36f : 0.26f), -0.62f, -0.5f});
    LiftAbovePlayBottom(gauge);
    gauge.SetPosition(gauge.position() - Vec3{0, 1, 0});
    Node& needle = AddWashSprite(gauge, "AirArrow", "wheels/needle", {0, 0, -0.01f}, kGaugeOrder + 1);
    needle.SetLocalEulerAngles({0, 0, 90});
    tool.AirCounter = gauge.Ref();
    tool.AirArrow = needle.Ref();
    return tool;
}

ToolWheelSelect& AddWheelSelectTool(Button& button, Node& view, Node& nextSceneGO) {
    Node& node = AddToolNode(button, "ToolWheelSelect", "wheels/wheels_icon");
    auto& tool = node.Add<ToolWheelSelect>();
    tool.ParrentButton = button.node().Ref();
    tool.Manager = button.Manager;
    tool.NextSceneGO = nextSceneGO.Ref();
    nextSceneGO.SetPosition({2, 0.75f, 0});  // where it comes in from, on screen in windows wider than 2:1
    nextSceneGO.SetActive(false);            // so it is neither seen nor tapped before it comes in

    PanelLayout l = MakePanelLayout();
    tool.mac_y = PanelSlide(l.slideIn);
    float left = -engine::Screen::Aspect();
    for (int i = 0; i < kWheelDesignCount; ++i) {
        bool outer = i < 4;
        Vec3 at{left + (outer ? -0.8f : -0.5f), outer ? l.rowsA[i] : l.rowsB[i - 4], -0.3f};
        Node& design = *view.CreateChild("WheelDesign" + std::to_string(i));
        design.SetLocalPosition(at);
        design.SetLocalScale({l.designScale, l.designScale, 1});
        design.Add<engine::SpriteRenderer>(engine::Sprite::Load(WheelArtPath(i)), kDesignOrder);
        design.SetTag("wheel");
        design.Add<engine::BoxCollider2D>().SetSize(kWheelSize);
        Node& tile = AddWashSprite(design, "Tile", "wheels/panel_tile", {0, 0, 0.01f}, kTileOrder);
        tile.Get<engine::SpriteRenderer>()->color = kTileTints[i];
        tool.Wheels.push_back(design.Ref());
    }
    return tool;
}

}  // namespace game
