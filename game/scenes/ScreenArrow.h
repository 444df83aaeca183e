#pragma once
#include "engine/scene/Behaviour.h"

#include <functional>

namespace game {

// A big arrow that moves the flow on when tapped (a touch going down on its collider). It
// pulses gently so a child sees where to tap.
class ScreenArrow : public engine::Behaviour {
public:
    std::function<void()> onTap;

    void Start() override;
    void Update() override;

private:
    float m_baseScale = 1;
};

}  // namespace game
