#pragma once
#include "engine/core/Vec2.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/NodeRef.h"

#include <array>

namespace game {

// A debug panel on the object of a C_Particle: three unlabeled 50 x 50 pixel buttons whose
// lower left corners sit at screen pixels (50, 50), (150, 50) and (250, 50). A touch going down
// on one fires f_PullPoint at (0, 0), f_PullSalut or f_PullStarAndBallons(0).
// The buttons are sprites kept in front of the game camera at those pixels.
class ParticleDebugOverlay : public engine::Behaviour {
public:
    static constexpr float kButtonSize = 50;
    static constexpr std::array<engine::Vec2, 3> kButtonCorners{{{50, 50}, {150, 50}, {250, 50}}};

    void Start() override;
    void Update() override;

private:
    void PlaceButtons();
    void Fire(size_t button);

    std::array<engine::NodeRef, 3> m_buttons;
};

}  // namespace game
