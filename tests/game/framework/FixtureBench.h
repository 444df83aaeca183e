#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Node.h"
#include "engine/testing/Sim.h"
#include "game/framework/Button.h"
#include "game/framework/DragAndDrop.h"
#include "game/framework/SoundManager.h"
#include "game/framework/ToolBase.h"
#include "game/scenes/FixtureScene.h"

#include <string>

namespace game::test {

// The tools-and-buttons bench at a frame time of 1/64 s, exact in binary, so that 64 frames
// make exactly one second and a progress of 1 is reached in exactly that many steps.
// Frame 1 opens the screen; the buttons slide from frame 2 and have arrived in frame 65.
class FixtureBench {
public:
    static constexpr float kDt = 1.f / 64;
    static constexpr int kSlideFrames = 64;

    FixtureBench() {
        SoundManager::m_isNusic = true;  // without the SDK the switches keep what earlier runs left
        SoundManager::m_isSound = true;
    }

    engine::testing::Sim sim{{.dt = kDt}};
    FixtureScene& screen = FixtureScene::Build(sim.root());

    Button& sponge() const { return *screen.btnSponge->Get<Button>(); }
    Button& brush() const { return *screen.btnBrush->Get<Button>(); }
    ToolBase& spongeTool() const { return *screen.Sponge->Get<ToolBase>(); }
    ToolBase& brushTool() const { return *screen.Brush->Get<ToolBase>(); }
    DragAndDrop& wheel() const { return *screen.Wheel->Get<DragAndDrop>(); }

    void OpenAndSlideIn() { sim.Step(1 + kSlideFrames); }

    // The effect stream's clip while it plays, else "".
    static std::string Effect() {
        engine::AudioSource* source = SoundManager::Source(0);
        return source && source->IsPlaying() && source->clip ? source->clip->name() : "";
    }
};

}  // namespace game::test
