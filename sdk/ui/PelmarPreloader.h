#pragma once
#include "engine/scene/Behaviour.h"
#include "sdk/ads/EPelmarResult.h"

namespace pelmar::ui {

// The start screen's component: starts the SDK, retrying with a growing delay while the start
// fails, then fades the screen to black and loads the first game scene (build index 1), whose
// first screen fades the curtain out again. With the SDK already running it only hides itself.
class PelmarPreloader : public engine::Behaviour {
public:
    static float m_timeReStart;  // the delay before the next retry, seconds; grows by 1 each time

    void Awake() override;
    void Start() override;

private:
    void PelmarStarting();
    void OnPelmarInsta(EPelmarResult _ePelmarResult);
    void LoadNextScena();
};

}  // namespace pelmar::ui
