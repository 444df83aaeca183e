#pragma once
#include "engine/anim/AnimationCurve.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/NodeRef.h"

namespace game {

// The garage's extra buttons registry: what a ButtonExtra does once its click pulse is over.
class Buttons : public engine::Behaviour {
public:
    enum class ButtonType { rate = 0, site = 1, quit = 2 };

    static Buttons* mc_this;  // the scene's instance; cleared when it is destroyed

    engine::AnimationCurve mac_click;  // scale of a clicked button over its pulse 0..1
    engine::NodeRef mc_buttonRate;     // the rate button, hidden

    void Init();  // becomes the instance; hides the rate button
    // site: the SDK's settings screen; quit: the SDK's quit dialog; rate: nothing.
    void Click(ButtonType type);

    void OnDestroy() override;
};

}  // namespace game
