#include "game/scenes/HintArrowCurves.h"

#include <cmath>
#include <numbers>

namespace game {

engine::AnimationCurve HintArrowScale() { return {{0, 0}, {0.06f, 1.2f}, {0.12f, 1}, {0.9f, 1}, {1, 0}}; }

engine::AnimationCurve HintArrowNudge() {
    engine::AnimationCurve curve;
    constexpr int kWaves = 4, kKeysPerWave = 8;
    constexpr float kStep = 0.1f;
    for (int i = 0; i <= kWaves * kKeysPerWave; ++i) {
        float s = float(i) / (kWaves * kKeysPerWave);
        float phase = 2 * std::numbers::pi_v<float> * kWaves * s;
        float slope = kStep * 2 * std::numbers::pi_v<float> * kWaves * std::cos(phase);
        curve.AddKey({s, kStep * std::sin(phase), slope, slope});
    }
    return curve;
}

}  // namespace game
