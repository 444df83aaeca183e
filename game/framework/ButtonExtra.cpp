#include "game/framework/ButtonExtra.h"

#include "engine/core/Time.h"
#include "engine/routine/Awaitables.h"
#include "engine/scene/Node.h"

namespace game {

void ButtonExtra::Click() {
    if (m_isClickActive || !node().ActiveInHierarchy()) return;
    StartRoutine(ClickAnime());
}

// A pulse cut short by switching the button off must not leave it dead.
void ButtonExtra::OnDisable() { m_isClickActive = false; }

// About 0.43 s of pulse; the action follows in the first frame that finds it over.
engine::Routine ButtonExtra::ClickAnime() {
    m_isClickActive = true;
    float s = 0;
    while (s < 1) {
        s += 2.33f * engine::Time::deltaTime;
        float c = Buttons::mc_this ? Buttons::mc_this->mac_click.Evaluate(s) : 1;
        node().SetLocalScale({c, c, 1});
        co_await engine::NextFrame();
    }
    m_isClickActive = false;
    if (Buttons::mc_this) Buttons::mc_this->Click(me_buttonType);
}

}  // namespace game
