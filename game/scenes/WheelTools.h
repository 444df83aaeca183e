#pragma once
#include "engine/core/Vec3.h"

namespace engine {
class Node;
}

namespace game {

class Button;
class SingleSceneManager;

// The two wheel tools of the outside wash, each built with its station button on the screen's
// visuals `view`, for the screen `manager`. `wheel1` and `wheel2` are the bus's visible wheels
// (the "Wheel1" back and "Wheel2" front nodes of a bus from BusArt): they must exist when the
// tools are built and live as long as the screen. The returned button is not chained: the
// caller sets its NextButton and LockAtStart and lists it among the screen's buttons.

// The tyre pump: button "BtnWheelUp" with the tool "ToolWheelUp" (pump "ToolGO", nozzle
// "RayCastTarget", air "FuelStream"), the air gauge "AirCounter" with its needle "AirArrow"
// waiting below the bottom edge, and on each wheel a hit area "Wheel_1" / "Wheel_2" (tags
// "wheel1" / "wheel2") holding its six inflation pictures "Stage0".."Stage5" (the flat tyre,
// stage 0, shows from the start).
Button& AddWheelUpTool(engine::Node& view, SingleSceneManager& manager, engine::Vec3 buttonPosition,
                       engine::Node& wheel1, engine::Node& wheel2);

// The wheel choice: button "BtnWheelSelect" with the tool "ToolWheelSelect" and its panel of
// eight designs "WheelDesign0".."WheelDesign7" (tag "wheel") waiting left of the screen.
// `nextSceneGO` is the screen's next arrow: a plain node with its sprite and a 2D collider, drawn
// for scale 2 (the scale it pulses around) and with no tap handling of its own; the tool brings
// it in after the first choice and leaves the screen (NextScene) when it is tapped.
Button& AddWheelSelectTool(engine::Node& view, SingleSceneManager& manager, engine::Vec3 buttonPosition,
                           engine::Node& wheel1, engine::Node& wheel2, engine::Node& nextSceneGO);

}  // namespace game
