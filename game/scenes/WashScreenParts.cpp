#include "game/scenes/WashScreenParts.h"

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/input/Screen.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/framework/Button.h"
#include "game/framework/SingleSceneManager.h"
#include "game/framework/Tool.h"
#include "game/garage/BusArt.h"
#include "game/garage/ToolSpray.h"
#include "game/scenes/BannerBand.h"
#include "game/scenes/HintArrowCurves.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

using engine::Node;
using engine::Vec3;

constexpr const char* kArt = "art/";
constexpr float kTipBelowTool = 0.2f;  // the tool rides 0.2 above the finger: the tip is the finger
constexpr float kButtonSize = 0.48f;   // a station button's picture and hit area at scale 1


}  // namespace

Node& AddWashSprite(Node& parent, std::string name, const std::string& art, Vec3 local, int order, float scale) {
    Node* node = parent.CreateChild(std::move(name));
    node->SetLocalPosition(local);
    node->SetLocalScale({scale, scale, 1});
    node->Add<engine::SpriteRenderer>(engine::Sprite::Load(kArt + art), order);
    return *node;
}

Node& AddWashSpot(Node& parent, std::string name, const std::string& tag, const std::string& art, Vec3 local,
                  int order, float hit) {
    Node& spot = AddWashSprite(parent, std::move(name), art, local, order);
    spot.SetTag(tag);
    spot.Add<engine::BoxCollider2D>().SetSize(spot.Get<engine::SpriteRenderer>()->DrawnSize() * hit);
    return spot;
}

// Above the banner's band the landscape column is squeezed toward its top, its buttons drawn
// smaller; in portrait the lower pair, under the bus, comes up instead.
ButtonColumn WashButtonColumn() {
    if (engine::Screen::Aspect() >= 1) {
        constexpr float kScale = 0.92f;
        ButtonColumn column{.rows = {0.66f, 0.22f, -0.22f, -0.66f}, .scale = kScale, .restFromEdge = 0.36f, .heldScale = 1};
        float half = kButtonSize / 2 * kScale, top = column.rows[0] + half;
        float k = SqueezeAbovePlayBottom(top, column.rows[3] - half);
        column.scale *= k;
        for (float& row : column.rows) row += (1 - k) * (top - row);
        return column;
    }
    constexpr float kScale = 0.62f;
    float low = AbovePlayBottom(-0.84f, kButtonSize / 2 * kScale);
    return {.rows = {0.84f, 0.55f, low + 0.29f, low}, .scale = kScale, .restFromEdge = 0.22f, .heldScale = 0.75f};
}

float ButtonColumn::RightFromEdge() const { return restFromEdge + kButtonSize / 2 * scale; }

float StationBusScale(float wide, float narrow) {
    constexpr float kBusMargin = 0.04f;  // kept clear beside the bus
    float a = engine::Screen::Aspect(), halfWidth = kBusSize.x / 2;
    float right = (a - kStationBusAt.x - kBusMargin) / halfWidth;
    if (a < 1) return std::min(narrow, right);
    float left = (kStationBusAt.x + a - WashButtonColumn().RightFromEdge() - kBusMargin) / halfWidth;
    return std::min({wide, left, right});
}

Button& AddWashButton(Node& view, std::string name, int row, SingleSceneManager& screen, Button* previous) {
    ButtonColumn column = WashButtonColumn();
    Node* node = view.CreateChild(std::move(name));
    node->SetLocalPosition({-engine::Screen::Aspect() - 0.3f, column.rows[row], 0});
    node->SetLocalScale({column.scale, column.scale, 1});
    node->Add<engine::SpriteRenderer>(engine::Sprite::Load(std::string(kArt) + "framework/button"), 20);
    node->SetTag("button");
    node->Add<engine::BoxCollider2D>().SetSize({kButtonSize, kButtonSize});
    auto& button = node->Add<Button>();
    button.Manager = screen.node().Ref();
    // Slides out past its place and settles; 0.5 x the last key is how far it comes in.
    float rest = (column.restFromEdge + 0.3f) / 0.5f;
    button.mac_y = {{0, 0, 0, 4}, {0.7f, rest + 0.18f}, {1, rest}};
    button.CheckGO = &AddWashSprite(*node, "CheckGO", "framework/tick", {0.16f, -0.16f, -0.2f}, 23);
    button.LockGO = &AddWashSprite(*node, "LockGO", "framework/lock", {0, 0, -0.2f}, 23);
    button.CheckGO->SetActive(false);
    button.LockGO->SetActive(false);
    Node& arrow = AddWashSprite(*node, "Arrows", "framework/hint_arrow", {0.46f, 0, -0.2f}, 23);
    arrow.SetActive(false);
    button.Arrows = {arrow.Ref()};
    button.ArrowDelay = 1;
    button.ArrowAnim_y = HintArrowScale();
    button.ArrowAnimPos_y = HintArrowNudge();
    if (previous) {
        button.LockAtStart = true;
        previous->NextButton = node->Ref();
    }
    node->SetActive(false);
    return button;
}

Node& AddWashToolNode(Button& button, std::string name, const std::string& art, engine::Vec2 work) {
    Node& node = AddWashSprite(button.node(), std::move(name), "wash/" + art + "_icon", {0, 0, -0.1f}, 21);
    node.SetTag("tool");
    // The hit area is the tool's body, above the tip, so that the tip never meets its own tool.
    auto& col = node.Add<engine::BoxCollider2D>();
    col.SetSize({0.4f, 0.34f});
    col.SetOffset({0, 0.02f});
    col.enabled = false;
    Node* tip = node.CreateChild("RayCastTarget");
    Vec3 tipAt{0, -kTipBelowTool / button.node().localScale().y, 0};
    tip->SetLocalPosition(tipAt);
    float scale = WashButtonColumn().heldScale;
    Node& held = AddWashSprite(node, "ToolGO", "wash/" + art, {}, 30, scale);
    engine::Vec2 size = held.Get<engine::SpriteRenderer>()->DrawnSize() * scale;
    held.SetLocalPosition(tipAt - Vec3{(work.x - 0.5f) * size.x, (0.5f - work.y) * size.y, 0});
    held.SetActive(false);
    return node;
}

void PlaceAtTip(const Tool& tool, Node& part, Vec3 fromTip) {
    Vec3 s = tool.ToolGO->lossyScale();
    part.SetPosition(tool.RayCastTarget->position() + Vec3{fromTip.x * s.x, fromTip.y * s.y, 0});
}

void WireWashTool(Tool& tool, Button& button) {
    Node& node = tool.node();
    tool.ParrentButton = button.node().Ref();
    tool.ToolGO = node.Find("ToolGO");
    tool.RayCastTarget = node.Find("RayCastTarget");
    button.ButtonTool = node.Ref();
}


Node& AddWashArrow(Node& view, std::string name, const std::string& tag, const std::string& art, float pictureScale,
                   engine::Vec2 pictureAt) {
    Node* arrow = view.CreateChild(std::move(name));
    arrow->SetTag(tag);
    arrow->SetLocalScale({2, 2, 2});
    Node& picture = AddWashSprite(*arrow, "Picture", "wash/" + art, {pictureAt.x, pictureAt.y, 0}, 40, pictureScale);
    auto& col = arrow->Add<engine::BoxCollider2D>();
    col.SetSize(picture.Get<engine::SpriteRenderer>()->DrawnSize() * pictureScale);
    col.SetOffset(pictureAt);
    return *arrow;
}

ToolSpray& AddWashSpray(Button& button) {
    auto& spray = AddWashTool<ToolSpray>(button, "ToolSpray", "spray", {-0.056f, 0.478f});
    Node& mist = *spray.ToolGO->CreateChild("Stream");
    PlaceAtTip(spray, mist, {0.1f, 0.11f, 0});  // the nozzle
    // A puff a squeeze, from the nozzle down over the tip and a little past it; particles are
    // sized in world units, so they follow the picture's size.
    float k = spray.ToolGO->lossyScale().x;
    auto& particles = mist.Add<engine::ParticleSystem>();
    particles.count = 40;
    particles.lifetime = {0.2f, 0.4f};
    particles.speed = {0.7f * k, 1.3f * k};
    particles.direction = Vec3{-0.66f, -0.75f, 0}.Normalized();
    particles.coneAngle = 22;
    particles.startSize = {0.02f * k, 0.045f * k};
    particles.endSizeFactor = 2.2f;
    particles.fadeOutTime = 0.15f;
    particles.sprites = {"art/wash/mist"};
    particles.sortingOrder = 31;
    spray.Stream = mist.Ref();
    return spray;
}

}  // namespace game
