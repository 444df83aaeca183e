#include "game/scenes/JackScreen.h"

#include "engine/anim/AnimationPlayer.h"
#include "engine/input/Screen.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "game/framework/DragAndDrop.h"
#include "game/framework/ScenesManager.h"
#include "game/garage/BusArt.h"
#include "game/garage/DomkratController.h"
#include "game/garage/DomkratSceneManager.h"
#include "game/garage/ToolWheelSelect.h"
#include "game/scenes/BannerBand.h"
#include "game/scenes/RepairScreenParts.h"
#include "game/scenes/SceneParts.h"
#include "game/scenes/WashScreenParts.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace game {

namespace {

using engine::Node;
using engine::Vec2;
using engine::Vec3;

constexpr float kTilt = 6.5f;            // degrees, as the controller leans the bus
constexpr float kBodyBottom = -0.65f;    // the body's lowest line below its centre, at scale 1
constexpr float kWheelsBelow = 0.87f;    // the floor below the body's centre: wheel centre and radius
constexpr float kSaddleOver = 0.1f;      // how far the jack's saddle reaches up over the body's edge
// The jack's picture (150 x 60 px): its wheels stand 0.26 below its middle, its saddle is 0.38 left
// of it and its top 0.46 above the floor; the arm turns 0.35 right of the middle, 0.04 up, and
// the crank sits on the socket 0.65 right of it.
constexpr float kJackFeet = 0.26f;
constexpr float kSaddleLeft = 0.38f;
constexpr float kJackHeight = 0.46f;
constexpr Vec2 kArmPivot{0.35f, 0.04f};
constexpr Vec2 kCrankAt{0.65f, -0.04f};
constexpr Vec2 kPlaceArea{2, 1.2f};  // the hit area of the jack's place, round its wheels' middle
// The arm's picture (100 x 30 px) turns about a point 0.38 right and 0.03 below its middle.
constexpr Vec2 kArmPictureToPivot{0.38f, -0.03f};
constexpr float kArmLength = 0.73f;

// Drawing orders: room -10.., bus 5.., wheels 7.., jack 11.., crank 16.., arrows 18.
struct Layout {
    float busScale;
    float busX, floorY;  // the body's centre x, the floor under the tyres
    float waitY;         // the floor where the jack, and then the new wheel, wait
    float crankScale;
    float pullAngle;     // degrees from the left the arrow shows to pull the broken wheel off
    Vec3 shelf, sign, stack;
    float shelfScale, signScale, stackScale;
    // The jack stands in front of the bus, its saddle a little over the body's lowest line.
    float JackScale() const { return (kWheelsBelow + kBodyBottom + kSaddleOver) * busScale / kJackHeight; }
    // The jack's node stands a wheel's radius above its floor, so that the new wheel, put where
    // the jack waited, stands on it.
    float JackLift() const { return kWheelRadius * busScale; }
    // How far below the floor the hit areas of the jack's place under the bus (which the station
    // pulses up to 1.1 times its size about its node) and of its crank (a square that turns with
    // it) reach.
    float ReachBelowFloor() const {
        constexpr float kPulsed = 1.1f;
        float js = JackScale(), lift = JackLift();
        float place = kPulsed * ((kPlaceArea.y / 2 - kJackFeet) * js + lift) - lift;
        float crank = crankScale * std::numbers::sqrt2_v<float> / 2 - (kJackFeet + kCrankAt.y) * js;
        return std::max(place, crank);
    }
};

// Wide windows keep the left edge free for the jack and the new wheel to wait and fit the bus
// between it and the right edge (3 units wide at scale 1), on a floor that keeps the jack's place
// clear of the banner's band; windows up to 5:4 put the waiting place in front of the bus, as
// portrait does.
Layout MakeLayout() {
    float a = engine::Screen::Aspect();
    if (a >= 1.25f) {
        Layout l{.busScale = std::min(0.75f, (2 * a - 0.9f) / 3), .busX = 0.35f, .floorY = -0.6f, .waitY = -0.6f, .crankScale = 0.45f,
                 .pullAngle = 0, .shelf = {-a + 0.5f, 0.42f, 0}, .sign = {a - 0.34f, 0.62f, 0}, .stack = {a - 0.26f, -0.8f, 0},
                 .shelfScale = 0.75f, .signScale = 0.4f, .stackScale = 1};
        l.floorY = l.waitY = AbovePlayBottom(l.floorY, l.ReachBelowFloor());
        return l;
    }
    // The bus fills the width: the arrow shows down onto the floor, where the way is free.
    return {.busScale = 0.36f, .busX = 0, .floorY = -0.28f, .waitY = -0.74f, .crankScale = 0.3f, .pullAngle = 60,
            .shelf = {-0.24f, 0.45f, 0}, .sign = {0.32f, 0.5f, 0}, .stack = {0.34f, -0.84f, 0},
            .shelfScale = 0.5f, .signScale = 0.28f, .stackScale = 0.7f};
}

void AddRoom(Node& view, const Layout& l) {
    Node& room = AddWorkshop(view, l.floorY);
    AddWashSprite(room, "TyreShelf", "garage/shelf_tyres", l.shelf, -8, l.shelfScale);
    AddWashSprite(room, "Sign", "repair/sign", l.sign, -8, l.signScale);
    AddWashSprite(room, "TyreStack", "garage/tyre_stack", l.stack + Vec3{0, 0, -4}, 3, l.stackScale);
}

// A carried item rides DragAndDrop::kDisplace above the finger and is taken by the place under its
// middle. Its places reach that far above their pictures, so that an item let go with the finger
// on its place lands there too. `lift` is in the place's own units.
void AddDropPlace(Node& place, const std::string& tag, Vec2 size, Vec2 offset, float lift) {
    AddHitArea(place, tag, {size.x, size.y + lift}, {offset.x, offset.y + lift / 2});
}

// A picture in the bus body's units (1 = 100 px of the shared frame, from its middle).
Vec3 OnBody(float px, float py, float z) { return {(px - 150) / 100, (85 - py) / 100, z}; }

engine::Resources::Template DoorWing(int bus, bool left) {
    return [bus, left](Node& parent) {
        DoorRect d = BusDoor(bus);
        float half = d.width / 2;
        Node& wing = *parent.CreateChild(left ? "LeftWing" : "RightWing");
        wing.SetLocalPosition(OnBody(d.x + (left ? half / 2 : half * 1.5f), d.y + d.height / 2, -0.01f));
        auto look = engine::Sprite::Load("art/repair/door_leaf");
        auto sliced = engine::Sprite::Create(look->texture, {}, {0.5f, 0.5f}, 100, {10, 10, 10, 10}, look->name);
        auto& sprite = wing.Add<engine::SpriteRenderer>(sliced, 6);
        sprite.drawMode = engine::SpriteRenderer::DrawMode::Sliced;
        sprite.size = Vec2{half, d.height} / 100;
        return &wing;
    };
}

// The bus stands on its front wheel's foot, the node that leans it: the back rises as it turns.
struct BusParts {
    Node* bus;
    Vec3 backWheel;  // the back wheel's place, in the bus node's units
};

BusParts AddBus(Node& view, DomkratSceneManager& screen, DomkratController& jack, const Layout& l) {
    float s = l.busScale;
    Node& bus = *view.CreateChild("Bus");
    bus.SetLocalPosition({l.busX + kWheelOffsetFront.x * s, l.floorY, 0.5f});
    Vec3 body{-kWheelOffsetFront.x * s, kWheelsBelow * s, 0};
    Node* parents[3];
    const char* names[] = {"BusBody", "LeftDoor", "RightDoor"};
    for (int i = 0; i < 3; ++i) {
        parents[i] = bus.CreateChild(names[i]);
        parents[i]->SetLocalPosition(body);
        parents[i]->SetLocalScale({s, s, 1});
    }
    for (int b = 0; b < kBusCount; ++b) {
        screen.Buses.push_back([b](Node& parent) {
            Node& node = *parent.CreateChild("Body");
            node.Add<engine::SpriteRenderer>(engine::Sprite::Load(BusArtPath(b)), 5);
            return &node;
        });
        screen.LeftDoors.push_back(DoorWing(b, true));
        screen.RightDoors.push_back(DoorWing(b, false));
    }
    screen.mp_pref_wheel = [](Node& parent) {
        Node& wheel = *parent.CreateChild("Wheel");
        wheel.Add<engine::SpriteRenderer>(engine::Sprite::Load(ToolWheelSelect::ChosenWheelArt()), 7);
        return &wheel;
    };
    screen.BusBody = parents[0]->Ref();
    screen.LeftDoor = parents[1]->Ref();
    screen.RightDoor = parents[2]->Ref();
    jack.Bus = bus.Ref();
    return {&bus, body + kWheelOffsetBack * s};
}

// The hub under the back wheel, the broken wheel on it, the arrow frames beside it, and the new
// wheel, all leaning with the bus.
void AddWheels(BusParts bus, DomkratController& jack, const Layout& l) {
    float s = l.busScale;
    Node& hub = AddWashSprite(*bus.bus, "WheelSocket", "repair/hub", bus.backWheel + Vec3{0, 0, -0.02f}, 7, s);
    AddDropPlace(hub, "wheelSocket", kWheelSize, {}, DragAndDrop::kDisplace / s);
    hub.SetActive(false);
    jack.WheelSocket = hub.Ref();

    Node& broken = AddWashSprite(*bus.bus, "BrokenWheel", "repair/wheel_broken", bus.backWheel + Vec3{0, 0, -0.04f}, 8, s);
    broken.Add<engine::BoxCollider2D>().SetSize(kWheelSize);
    broken.Add<DragAndDrop>();
    jack.BrokenWheel = broken.Ref();
    jack.BrokenWheelDAD = broken.Ref();

    float turn = l.pullAngle * std::numbers::pi_v<float> / 180;
    Vec3 away{-std::cos(turn), -std::sin(turn), 0};
    for (int i = 0; i < 3; ++i) {
        Vec3 at = bus.backWheel + away * ((0.45f + 0.2f * float(i)) * s) + Vec3{0, 0, -0.05f};
        Node& frame = AddWashSprite(*bus.bus, "WheelRemove" + std::to_string(i), "repair/pull_arrow", at, 18, s);
        frame.SetLocalEulerAngles({0, 0, l.pullAngle});
        frame.SetActive(false);
        jack.WheelRemove.push_back(frame.Ref());
    }

    Node& fresh = *bus.bus->CreateChild("NewWheel");
    fresh.SetLocalScale({s, s, 1});
    fresh.Add<engine::SpriteRenderer>(engine::Sprite::Load(ToolWheelSelect::ChosenWheelArt()), 9);
    fresh.Add<engine::BoxCollider2D>().SetSize(kWheelSize);
    fresh.Add<DragAndDrop>().DropPlaceTag = "wheelSocket";
    jack.NewWheel = fresh.Ref();
    jack.NewWheelDAD = fresh.Ref();
}

// The arm's clips lift its saddle to the body as the bus leans: the body over the saddle rises by
// its distance from the front wheel's foot times the lean.
void AddArmClips(Node& arm, float rise, float armLength) {
    float angle = std::asin(std::min(rise / armLength, 1.f)) * 180 / std::numbers::pi_v<float>;
    auto& player = arm.Add<engine::AnimationPlayer>();
    player.AddClip("domkratUp", 1, engine::AnimationPlayer::WrapMode::Once,
                   [angle](Node& n, float t) { n.SetLocalEulerAngles({0, 0, -angle * t}); });
    player.AddClip("domkratDown", 1, engine::AnimationPlayer::WrapMode::Once,
                   [angle](Node& n, float t) { n.SetLocalEulerAngles({0, 0, -angle * (1 - t)}); });
}

// The jack waits left of the screen; its node stands at a wheel's height so that the new wheel,
// put where the jack waited, stands on the floor. Its place under the bus is the highlight's node.
void AddJack(Node& view, BusParts bus, DomkratController& jack, const Layout& l) {
    float s = l.busScale, js = l.JackScale();
    Node& place = *view.CreateChild("DomkratHighlight");
    Vec3 backWheel = bus.bus->TransformPoint(bus.backWheel);
    float saddleX = backWheel.x + 0.45f * s;
    place.SetPosition({saddleX + kSaddleLeft * js, l.floorY + l.JackLift(), 0.3f});
    Vec3 picture{0, kJackFeet * js - l.JackLift(), 0};
    AddWashSprite(place, "Picture", "repair/jack_place", picture, 11, js);
    AddDropPlace(place, "domkratPlace", kPlaceArea * js, {0, picture.y}, DragAndDrop::kDisplace);
    jack.DomkratHighlight = place.Ref();

    Node& go = *view.CreateChild("DomkratGo");
    go.SetLocalPosition({-engine::Screen::Aspect() - 0.4f, l.waitY + l.JackLift(), 0.3f});
    Vec3 body = picture;
    // The jack's own depth: the frames the highlight or the new wheel share it with follow it.
    AddWashSprite(go, "Body", "repair/jack", body + Vec3{0, 0, -0.01f}, 13, js);
    AddHitArea(go, "Untagged", Vec2{1.5f, 0.6f} * js, {0, body.y});
    go.Add<DragAndDrop>().DropPlaceTag = "domkratPlace";
    jack.DomkratGo = go.Ref();
    jack.DomkratDAD = go.Ref();

    Node& arm = *go.CreateChild("Arm");
    arm.SetLocalPosition(body + Vec3{kArmPivot.x * js, kArmPivot.y * js, -0.02f});
    AddWashSprite(arm, "Picture", "repair/jack_arm", {-kArmPictureToPivot.x * js, -kArmPictureToPivot.y * js, 0}, 12, js);
    float frontFoot = bus.bus->position().x;
    AddArmClips(arm, (frontFoot - saddleX) * std::sin(kTilt * std::numbers::pi_v<float> / 180), kArmLength * js);
    jack.DomkratAnim = arm.Ref();

    // The crank turns at scale 1 (mirrored for lowering); its pictures carry its size. Its hit
    // area is the square round its whole wheel, so a finger circling on it stays on it.
    Node& rotor = *go.CreateChild("DomkratRotor");
    rotor.SetLocalPosition(body + Vec3{kCrankAt.x * js, kCrankAt.y * js, -0.1f});
    rotor.SetTag("trigger");
    rotor.Add<engine::BoxCollider2D>().SetSize(Vec2{1, 1} * l.crankScale);
    AddWashSprite(rotor, "Picture", "repair/crank", {}, 16, l.crankScale);
    AddWashSprite(rotor, "Turn", "repair/crank_turn", {0, 0, -0.01f}, 17, l.crankScale);
    rotor.SetActive(false);
    jack.DomkratRotor = rotor.Ref();
}

}  // namespace

DomkratSceneManager& AddJackScreen(Node& root, ScenesManager& flow) {
    Layout l = MakeLayout();
    auto& screen = AddScreen<DomkratSceneManager>(root, flow, {"DomkratManager", "JackStation", "", "musicRepair"});
    Node& view = *screen.SceneGO;
    AddRoom(view, l);
    auto& jack = view.CreateChild("DomkratController")->Add<DomkratController>();
    screen.controller = jack.node().Ref();
    BusParts bus = AddBus(view, screen, jack, l);
    AddWheels(bus, jack, l);
    AddJack(view, bus, jack, l);
    return screen;
}

}  // namespace game
