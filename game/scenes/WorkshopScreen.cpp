#include "game/scenes/WorkshopScreen.h"

#include "engine/anim/LineRenderer.h"
#include "engine/input/Screen.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "game/framework/Button.h"
#include "game/framework/ScenesManager.h"
#include "game/framework/SoundManager.h"
#include "game/garage/BusArt.h"
#include "game/garage/Scene_1_Manager.h"
#include "game/garage/ToolFuel.h"
#include "game/garage/ToolScaner.h"
#include "game/scenes/BannerBand.h"
#include "game/scenes/LineBetween.h"
#include "game/scenes/SceneParts.h"
#include "game/scenes/StationNextArrow.h"
#include "game/scenes/WashScreenParts.h"
#include "game/scenes/XrayWindow.h"

#include <string>

namespace game {

namespace {

using engine::Node;
using engine::Vec2;
using engine::Vec3;

constexpr float kTipBelowTool = 0.2f;  // a held tool rides 0.2 above the finger
constexpr float kWindowPx[2] = {56, 40};  // the frame's window in its picture (70 x 54 px)

// Drawing orders over the bus (5, its wheels 6) and the buttons (20 to 23).
constexpr int kFillerOrder = 8;
constexpr int kGlassOrder = 44, kXrayOrder = 45, kWireOrder = 46, kFrameOrder = 47;
constexpr int kMachineOrder = 26, kPanelOrder = 50;

struct Layout {
    const char* background;
    float busScale;
    float frameScale;   // of the frame's picture and window
    Vec3 machine;       // the fuel machine; its x is the screen edge's when it comes in
    float machineScale;
    float pistolScale;
    Vec3 panel;         // the close-up
    float panelScale;
};

Layout MakeLayout() {
    float bus = StationBusScale(0.7f, 0.32f), a = engine::Screen::Aspect();
    // In squarer windows the bus reaches the right edge: the machine stands above its front.
    if (a >= 1.6f) return {"workshop/bay_wide", bus, 1, {0, -0.12f, -0.4f}, 1, 1.3f, {0.1f, 0.05f, -1.5f}, 1};
    if (a >= 1) return {"workshop/bay_wide", bus, 0.85f, {0, 0.58f, -0.4f}, 0.7f, 1, {0.1f, 0.05f, -1.5f}, 0.8f};
    return {"workshop/bay_tall", bus, 0.64f, {0, 0.6f, -0.4f}, 0.6f, 0.9f, {0, 0.1f, -1.5f}, 0.52f};
}

// A point of the shared bus frame (300 x 170 px, y down) in the bus's own units.
Vec3 OnBus(Vec2 px, float z = 0) { return {(px.x - 150) / 100, (85 - px.y) / 100, z}; }
Vec3 OnScreen(Vec2 px, const Layout& l, float z) { return kStationBusAt + OnBus(px) * l.busScale + Vec3{0, 0, z - kStationBusAt.z}; }

// The faults lie on the wiring of the front half of every bus, where the scanner's frame,
// which rides up and right of the finger, reaches them in portrait too.
constexpr Vec2 kFaults[3] = {{160, 118}, {226, 96}, {268, 126}};

engine::AnimationCurve ShowCurve() { return {{0, 0, 0, 3}, {0.7f, 1.12f}, {1, 1}}; }
engine::AnimationCurve HideCurve() { return {{0, 1}, {0.25f, 1.1f}, {1, 0, -2, 0}}; }

Node& AddLine(Node& view, std::string name, const engine::NodeRef& from, const engine::NodeRef& to, float width,
              engine::Color color, int order, float sag, float z) {
    Node& node = *view.CreateChild(std::move(name));
    node.SetLocalPosition({0, 0, z});
    auto& line = node.Add<engine::LineRenderer>();
    line.width = width;
    line.startColor = line.endColor = color;
    line.sortingOrder = order;
    auto& between = node.Add<LineBetween>();
    between.From = from;
    between.To = to;
    between.Sag = sag;
    between.Segments = sag > 0 ? 10 : 1;
    return node;
}

XrayWindow& SeenThrough(Node& node, Node& frame, const Layout& l, const std::string& art, int order) {
    node.Add<engine::SpriteRenderer>(nullptr, order);
    auto& xray = node.Add<XrayWindow>();
    xray.Window = frame.Ref();
    xray.WindowSize = Vec2{kWindowPx[0], kWindowPx[1]} * (l.frameScale / 100);
    if (!art.empty()) xray.Picture = engine::Sprite::Load(art);
    return xray;
}

// The frame starts in the middle of the screen, where the scanner first shows; its X-ray picture
// is a child kept over the bus, and the broken wires are children of that.
Node& AddFrame(Node& view, ToolScaner& scanner, const Layout& l) {
    Node& frame = *view.CreateChild("Frame");
    frame.SetPosition({0, 0, -0.3f});
    AddWashSprite(frame, "Glass", "workshop/frame_glass", {0, 0, 0.02f}, kGlassOrder, l.frameScale);
    AddWashSprite(frame, "Border", "workshop/frame", {0, 0, -0.02f}, kFrameOrder, l.frameScale);
    frame.CreateChild("HandleEnd")->SetLocalPosition({-0.3f * l.frameScale, -0.22f * l.frameScale, -0.02f});
    Node& skeleton = *frame.CreateChild("Skeleton");
    skeleton.SetPosition({kStationBusAt.x, kStationBusAt.y, -0.31f});
    skeleton.SetLocalScale({l.busScale, l.busScale, 1});
    SeenThrough(skeleton, frame, l, "", kXrayOrder);
    for (int i = 0; i < 3; ++i) {
        Node& wire = *skeleton.CreateChild("SmallWire" + std::to_string(i));
        wire.SetLocalPosition(OnBus(kFaults[i], -0.005f));
        SeenThrough(wire, frame, l, "art/workshop/wire_small", kWireOrder);
        scanner.SmallWireAtScaning[i] = wire.Ref();
    }
    frame.SetActive(false);
    scanner.Frame = frame.Ref();
    scanner.Skeleton = skeleton.Ref();
    return frame;
}

// The close-up: a wire of its own colour for each fault, broken between two ends; the wire the
// finger draws runs between StartPoint and EndPoint.
void AddCloseUp(Node& view, ToolScaner& scanner, const Layout& l) {
    Node& panel = AddWashSprite(view, "ScanerUseGO", "workshop/closeup", l.panel, kPanelOrder);
    Node& inside = *panel.CreateChild("Inside");
    inside.SetLocalScale({l.panelScale * 1.2f, l.panelScale * 1.2f, 1});
    panel.Get<engine::SpriteRenderer>()->size = Vec2{2, 1.3f} * l.panelScale;
    for (int i = 0; i < 3; ++i) {
        std::string n = std::to_string(i);
        Node& broken = AddWashSprite(inside, "WireBroken" + n, "workshop/wire_broken_" + n, {0, 0, -0.01f}, kPanelOrder + 1);
        Node& mended = AddWashSprite(inside, "WireRepair" + n, "workshop/wire_repair_" + n, {0, 0, -0.01f}, kPanelOrder + 1);
        scanner.WireBroken[i] = broken.Ref();
        scanner.WireRepair[i] = mended.Ref();
        for (int end = 0; end < 2; ++end) {
            Node& point = AddWashSprite(inside, (end ? "WireEnd" : "WireStart") + n, "workshop/terminal",
                                        {end ? 0.26f : -0.26f, end ? 0.0f : 0.02f, -0.03f}, kPanelOrder + 3);
            point.SetTag("trigger");
            point.Add<engine::BoxCollider2D>().SetSize({0.36f, 0.36f});
            (end ? scanner.WireEnd[i] : scanner.WireStart[i]) = point.Ref();
            point.SetActive(false);
        }
        broken.SetActive(false);
        mended.SetActive(false);
    }
    scanner.StartPoint = inside.CreateChild("StartPoint")->Ref();
    scanner.EndPoint = inside.CreateChild("EndPoint")->Ref();
    for (const engine::NodeRef& point : {scanner.StartPoint, scanner.EndPoint}) point->SetLocalPosition({0, 0, -0.02f});
    AddLine(inside, "DrawnWire", scanner.StartPoint, scanner.EndPoint, 0.07f * l.panelScale * 1.2f, engine::Color::Rgb(0xff9f1c),
            kPanelOrder + 2, 0, -0.02f);
    panel.SetActive(false);
    scanner.ScanerUseGO = panel.Ref();
}

// The scanner in the hand is its grip under the finger, a handle up to the frame's corner, and
// the frame; its hit area covers grip and window, so that a tap on the frame takes it.
ToolScaner& AddScanner(Button& button, Node& view, const Layout& l) {
    float toolScale = button.node().localScale().y;
    Node& node = AddWashSprite(button.node(), "ToolScaner", "wash/scanner_icon", {0, 0, -0.1f}, 21);
    node.SetTag("tool");
    auto& col = node.Add<engine::BoxCollider2D>();
    col.SetSize(Vec2{0.95f, 0.6f} * (1 / toolScale));
    col.SetOffset(Vec2{0.3f, 0.05f} * (1 / toolScale));
    col.enabled = false;
    auto& scanner = node.Add<ToolScaner>();
    scanner.ParrentButton = button.node().Ref();
    button.ButtonTool = node.Ref();
    scanner.RayCastTarget = node.CreateChild("RayCastTarget")->Ref();
    scanner.RayCastTarget->SetLocalPosition(Vec3{0.5f, 0.3f - kTipBelowTool, 0} * (1 / toolScale));
    Node& grip = AddWashSprite(node, "ToolGO", "wash/scanner", {0, -kTipBelowTool / toolScale, 0}, 48);
    grip.SetActive(false);
    scanner.ToolGO = grip.Ref();
    Node& gripTop = *grip.CreateChild("GripTop");
    gripTop.SetLocalPosition({0, 0.08f, 0.01f});
    scanner.scanerShow_y = ShowCurve();
    scanner.scanerHide_y = HideCurve();

    Node& frame = AddFrame(view, scanner, l);
    AddLine(view, "Handle", gripTop.Ref(), frame.Find("HandleEnd")->Ref(), 0.05f, engine::Color::Rgb(0x3d3d4f), kFrameOrder, 0, -0.32f);
    for (int i = 0; i < 3; ++i) {
        Node& fault = *view.CreateChild("Fault" + std::to_string(i));
        fault.SetPosition(OnScreen(kFaults[i], l, 0.4f));
        fault.Add<engine::BoxCollider2D>().SetSize(Vec2{0.16f, 0.16f} * (l.busScale / 0.7f));
        fault.SetActive(false);
        scanner.ScanerActivator[i] = fault.Ref();
    }
    AddCloseUp(view, scanner, l);
    return scanner;
}

// The fuel pistol: its nozzle is the tip; the hose runs to the machine, which waits off the
// right edge with its gauge until the pistol is taken.
ToolFuel& AddFuel(Button& button, Node& view, const Layout& l) {
    auto& fuel = AddWashTool<ToolFuel>(button, "ToolFuel", "fuel", {0.07f, 0.35f});
    float toolScale = button.node().localScale().y;
    // The pistol sits in the filler 0.325 right of it and 0.064 below: the nozzle is that far
    // up and left of the tool's place.
    Vec3 nozzle{-0.325f / toolScale, 0.064f / toolScale, 0};
    fuel.RayCastTarget->SetLocalPosition(nozzle);
    fuel.ToolGO->SetLocalScale({l.pistolScale / toolScale, l.pistolScale / toolScale, 1});
    engine::Vec2 size = fuel.ToolGO->Get<engine::SpriteRenderer>()->sprite->WorldSize() * (l.pistolScale / toolScale);
    fuel.ToolGO->SetLocalPosition(nozzle + Vec3{(0.5f - 0.07f) * size.x, (0.35f - 0.5f) * size.y, 0});
    Node& jet = AddWashSprite(fuel.node(), "FuelStream", "workshop/fuel_jet", nozzle + Vec3{0, -0.06f / toolScale, -0.01f}, 31,
                              l.pistolScale / toolScale);
    jet.SetActive(false);
    fuel.FuelStream = jet.Ref();
    Node& hoseEnd = *fuel.ToolGO->CreateChild("HoseEnd");
    hoseEnd.SetLocalPosition({0.12f, -0.13f, 0.01f});

    Node& machine = AddWashSprite(view, "FuelCounter", "workshop/fuel_machine", {engine::Screen::Aspect() + 0.6f, l.machine.y, l.machine.z},
                                  kMachineOrder, l.machineScale);
    Node& needle = AddWashSprite(machine, "FuelArrow", "workshop/needle", {0, 0.07f, -0.01f}, kMachineOrder + 1);
    needle.SetLocalEulerAngles({0, 0, 81});  // at the empty end; a full tank turns it 162 degrees
    Node& outlet = *machine.CreateChild("Outlet");
    outlet.SetLocalPosition({-0.19f, -0.33f, 0.01f});
    fuel.FuelCounter = machine.Ref();
    fuel.FuelArrow = needle.Ref();
    AddLine(view, "FuelHose", outlet.Ref(), hoseEnd.Ref(), 0.035f, engine::Color::Rgb(0x2b2b3a), kMachineOrder - 1, 0.15f, -0.35f);

    Node& filler = AddWashSprite(view, "FuelHole", "workshop/filler_open", OnScreen({30, 118}, l, 0.45f), kFillerOrder,
                                 l.busScale / 0.7f);
    filler.SetTag("FuelHole");
    filler.Add<engine::BoxCollider2D>().SetSize(filler.Get<engine::SpriteRenderer>()->DrawnSize() * 1.3f);
    filler.SetActive(false);
    fuel.FuelHole = filler.Ref();
    return fuel;
}

// The bus of each index, with its X-ray picture for the scanner's frame.
engine::Resources::Template BusPicture(int bus, const Layout& l, engine::NodeRef skeleton) {
    return [bus, l, skeleton](Node& parent) {
        Node& picture = BuildBus(parent, bus, l.busScale, "Bus", 5);
        AddWashSprite(picture, "Filler", "fuel/filler", kFillerOffset + Vec3{0, 0, -0.01f}, 7);
        if (auto* xray = skeleton ? skeleton->Get<XrayWindow>() : nullptr)
            xray->Picture = engine::Sprite::Load("art/workshop/xray_" + std::to_string(bus));
        return &picture;
    };
}

}  // namespace

Scene_1_Manager& AddWorkshopScreen(Node& root, ScenesManager& flow) {
    Layout l = MakeLayout();
    auto& screen = AddScreen<Scene_1_Manager>(root, flow, {"WorkshopManager", "Workshop", "", "musicRepair"});
    Node& view = *screen.SceneGO;
    float floorY = kStationBusAt.y + l.busScale * (kWheelOffsetBack.y - kWheelSize.y / 2);
    // The floor line of the wide picture lies 0.4 units below its middle, of the tall one 0.17.
    bool wide = engine::Screen::Aspect() >= 1;
    StretchToCover(AddWashSprite(view, "Background", l.background, {0, floorY + (wide ? 0.4f : 0.17f), 5}, -10), wide ? 4 : 1.3f);
    AddWashSprite(view, "Shadow", "wash/shadow", {kStationBusAt.x, floorY + 0.02f, 0.6f}, 4, l.busScale);

    Button& scan = AddWashButton(view, "BtnScanner", 1, screen, nullptr);
    Button& fill = AddWashButton(view, "BtnFuel", 2, screen, &scan);
    for (Button* button : {&scan, &fill}) screen.Buttons.push_back(button->node().Ref());
    ToolScaner& scanner = AddScanner(scan, view, l);
    AddFuel(fill, view, l);
    for (int bus = 0; bus < kBusCount; ++bus) screen.Buses.push_back(BusPicture(bus, l, scanner.Skeleton));

    Node& arrow = AddArrow(view, "NextArrow", BottomRight(), [] {
        if (!ScenesManager::Manager) return;
        SoundManager::PlaySound("buttonNext");
        ScenesManager::Manager->NextScene();
    });
    if (engine::Screen::Aspect() < 1) arrow.SetLocalScale({0.7f, 0.7f, 1});
    LiftAbovePlayBottom(arrow);
    arrow.SetActive(false);
    auto& next = view.Add<StationNextArrow>();
    next.Screen = screen.node().Ref();
    next.Arrow = arrow.Ref();
    return screen;
}

}  // namespace game
