#pragma once
#include "engine/core/Vec3.h"

namespace engine {
class Node;
}

namespace game {

class Button;
class ToolWheelSelect;
class ToolWheelUp;

// The two wheel tools of the outside wash, each built on its station button (made and chained
// by the screen; the button's Manager is the screen) with what it needs on the screen's visuals
// `view`. Laid out for the window's shape at build time.

// The tyre pump "ToolWheelUp": its icon on the button, the pump in hand "ToolGO" with the nozzle
// "RayCastTarget" right under the finger and the air "FuelStream"; on `view` the air gauge
// "AirCounter" with its needle "AirArrow", waiting below the bottom edge, and on the wheel places
// of the bus picture that the screen puts at `busAt` with `busScale` (the same places for every
// bus) the hit areas "Wheel_1" (back) and "Wheel_2" (front), tagged "wheel1" and "wheel2", each
// holding its inflation pictures "Stage0".."Stage5" over the tyre (the flat tyre, stage 0,
// shows from the start).
ToolWheelUp& AddWheelUpTool(Button& button, engine::Node& view, engine::Vec3 busAt, float busScale);

// The wheel choice "ToolWheelSelect": its icon on the button and on `view` the panel of eight
// designs "WheelDesign0".."WheelDesign7" (tag "wheel"), waiting left of the screen. A tapped
// design replaces the "Wheel1" and "Wheel2" of the bus picture on the screen. `nextSceneGO` is
// the screen's next arrow: a plain node with its sprite and a 2D collider, drawn for scale 2
// (the scale it pulses around), without a tap handler of its own; the tool parks it right of the
// screen, brings it in after the first choice and moves the flow on (NextScene) when it is
// tapped. Fireworks before the arrow (ParticleEffect, PlayEffectOnFinish) are the screen's to set.
ToolWheelSelect& AddWheelSelectTool(Button& button, engine::Node& view, engine::Node& nextSceneGO);

}  // namespace game
