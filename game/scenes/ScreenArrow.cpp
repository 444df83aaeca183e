#include "game/scenes/ScreenArrow.h"

#include "engine/core/Time.h"
#include "engine/input/Camera.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/Node.h"

#include <cmath>

namespace game {

void ScreenArrow::Start() { m_baseScale = node().localScale().x; }

void ScreenArrow::Update() {
    float pulse = m_baseScale * (1 + 0.06f * std::sin(4 * static_cast<float>(engine::Time::time)));
    node().SetLocalScale({pulse, pulse, 1});

    if (!engine::Input::touchDown() || !engine::Camera::main || !onTap) return;
    engine::Vec3 touch = engine::Camera::TouchWorld();
    if (engine::Physics2D::OverlapPoint(touch.xy()).node == &node()) onTap();
}

}  // namespace game
