#include "game/framework/ParticleDebugOverlay.h"

#include "engine/input/Camera.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/render/Rect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "game/framework/C_Particle.h"

#include <string>

namespace game {

namespace {

constexpr int kOnTop = 1000;  // drawn over the scene's sprites at the same depth

engine::Rect ButtonRect(size_t i) {
    engine::Vec2 corner = ParticleDebugOverlay::kButtonCorners[i];
    return engine::Rect::FromSize(corner.x, corner.y, ParticleDebugOverlay::kButtonSize, ParticleDebugOverlay::kButtonSize);
}

}  // namespace

void ParticleDebugOverlay::Start() {
    auto sprite = engine::Sprite::Load("art/framework/debug_button");
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        engine::Node* button = node().CreateChild("ParticleDebugButton" + std::to_string(i));
        button->Add<engine::SpriteRenderer>(sprite, kOnTop);
        m_buttons[i] = button;
    }
    PlaceButtons();
}

void ParticleDebugOverlay::Update() {
    PlaceButtons();
    if (!engine::Input::touchDown()) return;
    for (size_t i = 0; i < m_buttons.size(); ++i)
        if (ButtonRect(i).Contains(engine::Input::touchPosition())) Fire(i);
}

// Follows the screen's size: each button covers its pixel square just in front of the camera.
void ParticleDebugOverlay::PlaceButtons() {
    const engine::Camera* camera = engine::Camera::main;
    if (!camera || engine::Screen::height <= 0) return;
    float unitsPerPixel = 2 * camera->orthographicSize / engine::Screen::height;
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        if (!m_buttons[i]) continue;
        engine::Vec3 centre = camera->ScreenToWorld(ButtonRect(i).center());
        m_buttons[i]->SetPosition({centre.x, centre.y, centre.z + 1});
        m_buttons[i]->SetLossyScale({1, 1, 1});
        if (auto* sprite = m_buttons[i]->Get<engine::SpriteRenderer>())
            sprite->size = engine::Vec2{kButtonSize, kButtonSize} * unitsPerPixel;
    }
}

void ParticleDebugOverlay::Fire(size_t button) {
    auto* particle = Get<C_Particle>();
    if (!particle) return;
    switch (button) {
        case 0: particle->f_PullPoint({0, 0}); break;
        case 1: particle->f_PullSalut(); break;
        case 2: particle->f_PullStarAndBallons(0); break;
        default: break;
    }
}

}  // namespace game
