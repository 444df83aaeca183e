#pragma once
#include "engine/scene/NodeRef.h"
#include "game/framework/SingleSceneManager.h"

namespace engine {
class Node;
}

namespace game {

// The tools-and-buttons bench: one screen with two station buttons sliding in (the sponge, with
// fireworks when its job is done, then the brush, locked until the sponge is done), a wheel to
// carry onto its place, and a next arrow that shows once both tools are done. It opens itself
// on its first frame, starting the sound and the screen edges as a scene controller would.
class FixtureScene : public SingleSceneManager {
public:
    engine::NodeRef btnSponge;   // Button handing out Sponge
    engine::NodeRef btnBrush;    // Button handing out Brush, locked at start
    engine::NodeRef Sponge;      // ToolBase with PlayEffectOnFinish
    engine::NodeRef Brush;       // ToolBase without it
    engine::NodeRef Wheel;       // DragAndDrop onto WheelPlace
    engine::NodeRef WheelPlace;  // the drop place, tagged "wheelPlace"
    engine::NodeRef NextArrow;   // shown when every button has its tick
    engine::NodeRef Particles;   // C_Particle with its debug overlay

    // Builds the camera (at (0, 0, -10), half-height 1), the screen and the particles under root.
    static FixtureScene& Build(engine::Node& root);

    void Init() override;        // base, then both buttons slide in and the wheel is switched on
    void NextButton() override;  // the next arrow once both buttons are ticked

    void Start() override;
};

}  // namespace game
