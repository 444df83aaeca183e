#include "game/scenes/RoadLayout.h"

#include "engine/input/Screen.h"
#include "game/scenes/BannerBand.h"

#include <algorithm>

namespace game {

namespace {

// The lowest reach of play on the road: the finger that brings the hammer (which rides 0.2 above
// it) onto the broken bridge's near nails at -0.8; the animals that wait on the near verge and
// step off the bus onto it reach -0.97.
constexpr float kLowestPlay = -1.f;
constexpr float kButtonHalf = 0.23f;  // of a side or task button's hit area, at its scale

}  // namespace

RoadLayout MakeRoadLayout() {
    float aspect = engine::Screen::Aspect();
    if (aspect >= 1) {
        constexpr float kButtonScale = 0.92f;
        return {.cameraSize = 1, .halfWidth = aspect, .portrait = false, .hudScale = 1, .topY = 0.84f,
                .orderBar = {0, 0, 0}, .orderScale = 1, .buttonsY = AbovePlayBottom(-0.76f, kButtonHalf * kButtonScale),
                .buttonScale = kButtonScale, .finishScale = 1, .groundBottom = -1.2f,
                .roadLift = std::max(0.f, PlayBottom() - kLowestPlay)};
    }
    constexpr float kSize = 2.4f;  // the bus and the road ahead of it fit across a narrow window
    constexpr float kButtonScale = 1.5f;
    return {.cameraSize = kSize, .halfWidth = kSize * aspect, .portrait = true, .hudScale = 1, .topY = 1.42f,
            .orderBar = {0, 0.54f, 0}, .orderScale = 1.6f, .buttonsY = AbovePlayBottom(-1.55f, kButtonHalf * kButtonScale, kSize),
            .buttonScale = kButtonScale, .finishScale = 1.5f, .groundBottom = -2.6f,
            .roadLift = std::max(0.f, PlayBottom(kSize) - kLowestPlay)};
}

}  // namespace game
