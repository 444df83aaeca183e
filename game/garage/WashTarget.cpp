#include "game/garage/WashTarget.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "game/framework/Button.h"
#include "game/framework/Tool.h"

namespace game {

namespace {

constexpr float kMoveThresholdPx = 8;
constexpr float kRubbedAway = 0.4f;

}  // namespace

engine::Hit WashTarget::UnderTip(const Tool& tool) {
    if (!tool.RayCastTarget) return {};
    return engine::Physics2D::OverlapPoint(tool.RayCastTarget->position().xy());
}

float WashTarget::Alpha(const engine::Node& target) {
    auto* sprite = target.Get<engine::SpriteRenderer>();
    return sprite ? sprite->color.a : 1.f;
}

void WashTarget::SetAlpha(engine::Node& target, float alpha) {
    if (auto* sprite = target.Get<engine::SpriteRenderer>()) sprite->color = {1, 1, 1, alpha};
}

bool WashTarget::Rub(engine::Node& target, float rate) {
    float alpha = Alpha(target);
    if (alpha < kRubbedAway) {
        target.Destroy();
        return true;
    }
    SetAlpha(target, alpha - rate * engine::Time::deltaTime);
    return false;
}

engine::Vec3 WashTarget::TouchScreen() {
    engine::Vec2 p = engine::Input::touchPosition();
    return {p.x, p.y, 0};
}

bool WashTarget::MovedSince(engine::Vec3 prevPosition) {
    return (TouchScreen() - prevPosition).Length() > kMoveThresholdPx;
}

void WashTarget::ShowTick(const Tool& tool) {
    auto* button = tool.ParrentButton ? tool.ParrentButton->Get<Button>() : nullptr;
    if (button && button->CheckGO) button->CheckGO->SetActive(true);
}

}  // namespace game
