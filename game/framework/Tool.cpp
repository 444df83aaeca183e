#include "game/framework/Tool.h"

#include "engine/core/Time.h"
#include "engine/input/Camera.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Awaitables.h"
#include "engine/scene/Node.h"
#include "game/framework/Button.h"
#include "game/framework/C_Particle.h"
#include "game/framework/SoundManager.h"

#include <algorithm>

namespace game {

using engine::Input;
using engine::Vec3;

void Tool::ShowOwnSprite(bool shown) {
    if (auto* sprite = Get<engine::SpriteRenderer>()) sprite->enabled = shown;
}

void Tool::Activate() {
    SoundManager::PlaySound("choseTool");
    CurrentState = State::onHold;
    StartPosition = node().position();
    DefaultPosition = StartPosition + Vec3{0.4f, 0, 0};
    col = Get<engine::BoxCollider2D>();
    if (col) col->enabled = true;
    if (ToolGO) ToolGO->SetActive(true);
    ShowOwnSprite(false);
}

void Tool::OnHold() {
    if (Input::touchHeld()) {
        if (col) col->enabled = false;
        Vec3 touch = engine::Camera::TouchWorld();
        node().SetPosition({touch.x, touch.y + 0.2f, -1});
        return;
    }
    if (col) col->enabled = true;
    CurrentState = State::onRelease;
}

void Tool::OnUse() {}

void Tool::OnRelease() {
    float step = std::min(4 * engine::Time::deltaTime, 1.f);
    node().SetPosition(Vec3::Lerp(node().position(), DefaultPosition, step));
    if (!Input::touchHeld()) return;
    engine::Hit hit = engine::Physics2D::OverlapPoint(engine::Camera::TouchWorld().xy());
    if (hit && hit.tag == "tool" && hit.node->Get<Tool>() == this) CurrentState = State::onHold;
}

void Tool::Update() {
    switch (CurrentState) {
        case State::onHold: OnHold(); break;
        case State::onUse: OnUse(); break;
        case State::onRelease: OnRelease(); break;
        case State::onDisable: break;
    }
}

void Tool::NextTool() {
    CurrentState = State::onDisable;
    if (m_hideTool.IsRunning()) return;
    m_hideTool = StartRoutine(HideTool());
}

engine::Routine Tool::HideTool() {
    while (ToolAnimStep < 1) {
        co_await engine::EndOfFrame();
        ToolAnimStep += engine::Time::deltaTime;
        node().SetPosition(Vec3::Lerp(node().position(), StartPosition, std::min(ToolAnimStep, 1.f)));
    }
    if (ToolGO) ToolGO->SetActive(false);
    ShowOwnSprite(true);
    if (col) col->enabled = false;
    node().SetPosition(StartPosition);

    C_Particle* particle = ParticleEffect ? ParticleEffect->Get<C_Particle>() : nullptr;
    if (PlayEffectOnFinish && particle) {
        particle->f_PullSalut();
        co_await engine::Seconds(4);
    }
    CurrentState = State::onDisable;
    if (Button* button = ParrentButton ? ParrentButton->Get<Button>() : nullptr) button->NextButtonActivate();
}

}  // namespace game
