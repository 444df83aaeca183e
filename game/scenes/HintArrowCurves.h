#pragma once
#include "engine/anim/AnimationCurve.h"

namespace game {

// The curves of a station button's hint arrow (Button.ArrowAnim_y and ArrowAnimPos_y).
engine::AnimationCurve HintArrowScale();  // a pop-in, a steady middle and a shrink, over its 3 s
engine::AnimationCurve HintArrowNudge();  // per-frame steps of four gentle waves that add up to nothing

}  // namespace game
