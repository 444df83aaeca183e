#include "game/scenes/EngineRepairScreen.h"

#include "engine/anim/AnimationPlayer.h"
#include "engine/input/Screen.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "game/framework/ScenesManager.h"
#include "game/garage/BusArt.h"
#include "game/garage/Detail.h"
#include "game/garage/EngineRepair.h"
#include "game/garage/EngineRepairSceneManager.h"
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

constexpr int kDetailCount = 6;
constexpr float kPartScale = 0.9f;      // of a part's picture in the bus front's units
constexpr float kOnPanel = 0.85f;       // a new part on the panel, against its size in the engine
constexpr Vec2 kPartSize{0.76f, 0.56f};  // the part pictures, 76 x 56 px
// The bus front's picture is 300 x 330 px with its centre at the node; the engine bay's middle
// lies 0.35 below it, the lid's 0.3 above, the tyres' bottom 1.57 below.
constexpr Vec3 kBay{0, -0.35f, 0};
constexpr float kLidY = 0.3f;
constexpr float kTyreBottom = -1.57f;
// The grab point of the glove lies 0.38 below its picture's middle.
constexpr float kGrabBelow = 0.38f;
constexpr float kBucketMouth = 0.26f;  // the bucket's opening above its middle, at scale 1
constexpr Vec2 kBucketArea{1.1f, 1.3f}, kBucketAreaAt{0, 0.1f};  // its hit area, at scale 1
constexpr float kKeyArea = 1.08f, kKeyPulse = 0.05f;              // the key's, and how much it swells

// Drawing orders: room -10.., bus 5.., bucket 20.., panel 30.., hand 40, key 45.
struct Layout {
    float busScale;
    Vec3 busAt;
    float bucketY, bucketScale;
    float handY, handScale;
    float keyY, keyScale;
    Vec2 panelSize;
    float panelLook;  // the board's outline and screws drawn at this scale, as the bus is drawn smaller
    float panelDown;  // the board and its slots below the panel's node, clear of the screen's top
    int panelColumns;
    float slotDx, slotDy;  // between the slots of the panel
    Vec3 board, sign;      // props on the wall
    float propScale;
    float FloorY() const { return busAt.y + kTyreBottom * busScale; }
    Vec3 Slot(int i) const {
        int row = i / panelColumns, col = i % panelColumns;
        int rows = (kDetailCount + panelColumns - 1) / panelColumns;
        return {slotDx * (float(col) - float(panelColumns - 1) / 2), slotDy * ((float(rows - 1) / 2) - float(row)) - panelDown, 0};
    }
};

// The bucket and the key keep clear of the banner's band.
Layout ClearOfBanner(Layout l) {
    l.bucketY = AbovePlayBottom(l.bucketY, (kBucketArea.y / 2 - kBucketAreaAt.y) * l.bucketScale);
    l.keyY = AbovePlayBottom(l.keyY, kKeyArea / 2 * (1 + kKeyPulse) * l.keyScale);
    return l;
}

// Wide windows put the bucket and the glove beside the bus, which is drawn smaller when they
// would touch it (its half width is 1.48 at scale 1; the bucket reaches 0.73 in from the edge);
// windows up to 5:4 stack them under it, as portrait does.
Layout MakeLayout() {
    float a = engine::Screen::Aspect();
    if (a >= 1.25f) {
        float panel = std::min(2.7f, 2 * a - 0.2f);
        return ClearOfBanner({.busScale = std::min(0.54f, (a - 0.75f) / 1.48f), .busAt = {0, -0.05f, 1}, .bucketY = -0.55f,
                .bucketScale = 0.55f, .handY = -0.5f, .handScale = 0.5f, .keyY = -0.5f, .keyScale = 0.6f,
                .panelSize = {panel, 0.52f}, .panelLook = 1, .panelDown = 0, .panelColumns = 6, .slotDx = std::min(0.42f, (panel - 0.2f) / 6),
                .slotDy = 0, .board = {-a + 0.5f, 0.42f, 0}, .sign = {a - 0.42f, 0.5f, 0}, .propScale = 0.5f});
    }
    // The panel covers the props on the wall whole.
    return ClearOfBanner({.busScale = 0.34f, .busAt = {0, 0.14f, 1}, .bucketY = -0.74f, .bucketScale = 0.34f, .handY = -0.62f,
            .handScale = 0.34f, .keyY = -0.72f, .keyScale = 0.42f, .panelSize = {std::min(2 * a - 0.04f, 1.3f), 0.5f},
            .panelLook = 0.5f, .panelDown = 0.05f, .panelColumns = 3, .slotDx = 0.3f, .slotDy = 0.22f, .board = {-0.27f, 0.81f, 0}, .sign = {0.34f, 0.84f, 0}, .propScale = 0.3f});
}

Node& AddSprite(Node& parent, std::string name, const std::string& art, Vec3 local, int order, float scale = 1) {
    return AddWashSprite(parent, std::move(name), "repair/" + art, local, order, scale);
}

// A gentle, endless pulse of a node's scale about `base`.
void Pulse(Node& node, float base, float amount, float period) {
    auto& player = node.Add<engine::AnimationPlayer>();
    player.AddClip("pulse", period, engine::AnimationPlayer::WrapMode::Loop, [base, amount](Node& n, float t) {
        float s = base * (1 + amount * std::sin(2 * std::numbers::pi_v<float> * t));
        n.SetLocalScale({s, s, 1});
    });
    player.Play();
}

void AddRoom(Node& view, const Layout& l) {
    Node& room = AddWorkshop(view, l.FloorY());
    AddSprite(room, "ToolBoard", "toolboard", l.board, -8, l.propScale);
    AddSprite(room, "Sign", "sign", l.sign, -8, 0.8f * l.propScale);
}

// One part of the engine: its collider is its cell, its four pictures lie on top of each other.
Detail& AddDetail(Node& engine, int i, Vec3 at) {
    Node& node = *engine.CreateChild("Detail" + std::to_string(i));
    node.SetLocalPosition(at);
    AddHitArea(node, "detail", {0.68f, 0.5f});
    auto& detail = node.Add<Detail>();
    std::string part = "part_" + std::to_string(i);
    Node& glow = AddSprite(node, "HighlightGO", "highlight", {0, 0, 0.05f}, 6, kPartScale);
    Pulse(glow, kPartScale, 0.06f, 0.9f);
    detail.HighlightGO = glow.Ref();
    detail.SocketGO = AddSprite(node, "SocketGO", "socket", {}, 7, kPartScale).Ref();
    detail.DetailFixedGO = AddSprite(node, "DetailFixedGO", part, {}, 8, kPartScale).Ref();
    detail.BrokenGO = AddSprite(node, "BrokenGO", part + "_broken", {}, 8, kPartScale).Ref();
    detail.Repair();
    return detail;
}

// The bus front with its engine: the body and the closed hood are the screen's per-bus pictures,
// the open lid is tinted at each opening.
void AddBus(Node& view, EngineRepairSceneManager& screen, EngineRepair& repair, const Layout& l) {
    Node& bus = *view.CreateChild("Bus");
    bus.SetLocalPosition(l.busAt);
    Node& rev = *bus.CreateChild("BusAnim");
    rev.SetLocalScale({l.busScale, l.busScale, 1});
    // The engine running: the bus trembles on its tyres.
    rev.Add<engine::AnimationPlayer>().AddClip("rev", 0.3f, engine::AnimationPlayer::WrapMode::Loop,
                                               [s = l.busScale](Node& n, float t) {
                                                   float w = std::sin(2 * std::numbers::pi_v<float> * t);
                                                   n.SetLocalScale({s * (1 - 0.006f * w), s * (1 + 0.012f * w), 1});
                                               });
    Node& body = *rev.CreateChild("BusBody");
    AddSprite(rev, "EngineBay", "engine_bay", kBay + Vec3{0, 0, -0.1f}, 5);
    Node& engine = *rev.CreateChild("Engine");
    engine.SetLocalPosition(kBay + Vec3{0, 0, -0.2f});
    for (int i = 0; i < kDetailCount; ++i) {
        Vec3 cell{0.7f * float(i % 3 - 1), i < 3 ? 0.24f : -0.26f, 0};
        repair.Details.push_back(AddDetail(engine, i, cell).node().Ref());
    }
    Node& hoodClose = *rev.CreateChild("HoodClose");
    hoodClose.SetLocalPosition(kBay + Vec3{0, 0, -0.3f});
    Node& openHood = AddSprite(rev, "OpenHood", "hood_open", {0, kLidY, -0.3f}, 9);
    openHood.SetActive(false);

    for (int b = 0; b < kBusCount; ++b) {
        screen.Buses.push_back([b](Node& parent) {
            return &AddSprite(parent, "Front", "front_" + std::to_string(b), {}, 4);
        });
        screen.HoodClosed.push_back([b](Node& parent) {
            return &AddSprite(parent, "Hood", "hood_" + std::to_string(b), {}, 10);
        });
    }
    screen.BusBody = body.Ref();
    screen.HoodClose = hoodClose.Ref();
    screen.OpenHood = openHood.Ref();
    // "Tap here" on the hood, bobbing; its fingertip is 0.26 above its picture's middle.
    Node& hint = *rev.CreateChild("StartHint");
    hint.SetLocalPosition(kBay + Vec3{0.45f, -0.1f, -0.4f});
    AddSprite(hint, "Picture", "tap_hint", {0, -0.26f, 0}, 11);
    hint.Add<engine::AnimationPlayer>().AddClip("bob", 1, engine::AnimationPlayer::WrapMode::Loop, [](Node& n, float t) {
        n.SetLocalScale(Vec3{1, 1, 1} * (1 + 0.08f * std::sin(2 * std::numbers::pi_v<float> * t)));
    });
    hint.Get<engine::AnimationPlayer>()->Play();
    repair.StartHint = hint.Ref();
    repair.Bus = bus.Ref();
    repair.BusAnim = rev.Ref();
    repair.OpenHood = openHood.Ref();
    repair.CloseHood = hoodClose.Ref();
}

// The bucket waits right of the screen; a part thrown in falls behind its front wall.
void AddBucket(Node& view, EngineRepair& repair, const Layout& l) {
    Node& bucket = *view.CreateChild("Bucket");
    bucket.SetLocalPosition({engine::Screen::Aspect() + 0.4f, l.bucketY, 0});
    bucket.SetLocalScale({l.bucketScale, l.bucketScale, 1});
    AddHitArea(bucket, "bucket", kBucketArea, kBucketAreaAt);
    AddSprite(bucket, "Back", "bucket_back", {0, 0, 0.5f}, 20);
    AddSprite(bucket, "Front", "bucket_front", {0, 0, -1.5f}, 21);
    repair.Bucket = bucket.Ref();
    float mouth = l.bucketY + kBucketMouth * l.bucketScale + 1;  // the curve is the height plus 1
    repair.ThrowAnim_y = {{0, mouth + 0.2f}, {0.3f, mouth + 0.28f}, {1, mouth - 0.14f}};
}

// The panel of new parts above the screen, and the six parts it brings, one per slot.
void AddPanel(Node& view, EngineRepair& repair, const Layout& l) {
    Node& panel = *view.CreateChild("Panel");
    panel.SetLocalPosition({0, 1.4f, 0});
    Node& board = *panel.CreateChild("Board");
    board.SetLocalPosition({0, -l.panelDown, 0.1f});
    board.SetLocalScale({l.panelLook, l.panelLook, 1});
    auto look = engine::Sprite::Load("art/repair/panel");
    auto sliced = engine::Sprite::Create(look->texture, {}, {0.5f, 0.5f}, 100, {28, 28, 28, 28}, look->name);
    auto& sprite = board.Add<engine::SpriteRenderer>(sliced, 30);
    sprite.drawMode = engine::SpriteRenderer::DrawMode::Sliced;
    sprite.size = l.panelSize / l.panelLook;
    repair.Panel = panel.Ref();

    float partScale = kPartScale * l.busScale;
    for (int i = 0; i < kDetailCount; ++i)
        repair.NewDetailsExample.push_back([i, at = l.Slot(i), partScale](Node& parent) {
            Node& part = *parent.CreateChild("NewDetail" + std::to_string(i));
            part.SetLocalPosition(at);
            part.SetLocalScale({kOnPanel, kOnPanel, 1});
            AddHitArea(part, "newDetail", kPartSize * partScale);
            AddSprite(part, "Picture", "part_" + std::to_string(i), {}, 31, partScale);
            return &part;
        });
}

// The glove waits left of the screen; its node is its grab point, the picture rides above it.
void AddHand(Node& view, EngineRepair& repair, const Layout& l) {
    Node& hand = *view.CreateChild("Hand");
    hand.SetLocalPosition({-engine::Screen::Aspect() - 0.4f, l.handY, 0});
    hand.SetLocalScale({l.handScale, l.handScale, 1});
    AddHitArea(hand, "tool", {0.8f, 0.9f}, {0, kGrabBelow});
    repair.HandOpenedGO = AddSprite(hand, "HandOpenedGO", "hand_open", {0, kGrabBelow, 0}, 40).Ref();
    Node& closed = AddSprite(hand, "HandClosedGO", "hand_closed", {0, kGrabBelow, 0}, 40);
    closed.SetActive(false);
    repair.HandClosedGO = closed.Ref();
    repair.Hand = hand.Ref();
    repair.DefaulHandPos = {-engine::Screen::Aspect() + 0.4f, l.handY, -3};
}

void AddKey(Node& view, EngineRepair& repair, const Layout& l) {
    Node& button = AddSprite(view, "KeyButton", "ignition", {engine::Screen::Aspect() + 0.4f, l.keyY, 0}, 45, l.keyScale);
    AddHitArea(button, "button", {kKeyArea, kKeyArea});
    Pulse(button, l.keyScale, kKeyPulse, 1.2f);
    repair.KeyButton = button.Ref();
    repair.Key = AddSprite(button, "Key", "key", {0, 0, -0.1f}, 46).Ref();
}

}  // namespace

EngineRepairSceneManager& AddEngineRepairScreen(Node& root, ScenesManager& flow) {
    Layout l = MakeLayout();
    auto& screen = AddScreen<EngineRepairSceneManager>(root, flow, {"EngineRepairManager", "EngineRepairStation", "", "musicRepair"});
    Node& view = *screen.SceneGO;
    AddRoom(view, l);
    auto& repair = view.CreateChild("EngineRepair")->Add<EngineRepair>();
    screen.controller = repair.node().Ref();
    AddBus(view, screen, repair, l);
    AddBucket(view, repair, l);
    AddPanel(view, repair, l);
    AddHand(view, repair, l);
    AddKey(view, repair, l);
    return screen;
}

}  // namespace game
