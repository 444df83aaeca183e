#pragma once
#include "engine/scene/Behaviour.h"
#include "game/framework/Buttons.h"

namespace game {

// One of the garage's extra buttons (settings, quit): a tap pulses it, and when the pulse is
// over the Buttons instance carries out its action.
class ButtonExtra : public engine::Behaviour {
public:
    Buttons::ButtonType me_buttonType = Buttons::ButtonType::rate;
    bool m_isClickActive = false;  // the click pulse runs

    void Click();  // ignored while the pulse runs or while the button's object is inactive

    void OnDisable() override;

private:
    engine::Routine ClickAnime();
};

}  // namespace game
