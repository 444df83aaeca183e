#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Camera.h"
#include "engine/input/Screen.h"
#include "engine/scene/Node.h"
#include "engine/testing/Sim.h"
#include "game/framework/Button.h"
#include "game/framework/ScreenEdge.h"
#include "game/framework/SingleSceneManager.h"
#include "game/framework/SoundManager.h"
#include "game/garage/BusArt.h"
#include "game/scenes/WashScreenParts.h"

#include <string>

namespace game::test {

// The outside wash's last station button on its open screen, the bus with its two wheels as the
// screen shows it, at a frame time of 1/64 s (exact in binary: 64 frames make one second), on a
// screen of 1280 x 720 unless told otherwise.
class ToolWheelBench {
public:
    static constexpr float kDt = 1.f / 64;
    static constexpr engine::Vec3 kBusAt{0.08f, 0.07f, 0.5f};

    // The screen: counts the times a tool asks it to hide its buttons, and hides the one it has.
    class WashScreen : public SingleSceneManager {
    public:
        void HideButton() override {
            ++hides;
            if (button) button->Hide();
        }
        int hides = 0;
        Button* button = nullptr;
    };

    explicit ToolWheelBench(int width = 1280, int height = 720) : sim({.dt = kDt, .width = width, .height = height}) {
        SoundManager::m_isNusic = true;  // without the SDK the switches keep what earlier runs left
        SoundManager::m_isSound = true;
        engine::Node* cameraNode = sim.root().CreateChild("Main Camera");
        cameraNode->SetPosition({0, 0, -10});
        engine::Camera::main = &cameraNode->Add<engine::Camera>();
        SoundManager::Init();
        ScreenEdge::Init();

        engine::Node* screenNode = sim.root().CreateChild("OutsideWashManager");
        screen = &screenNode->Add<WashScreen>();
        view = sim.root().CreateChild("OutsideWash");
        screen->SceneGO = view->Ref();
        bus = &BuildBus(*view, 0, busScale, "Bus", 5);
        bus->SetPosition(kBusAt);
        button = &AddWashButton(*view, "BtnWheels", 3, *screen, nullptr);
        screen->button = button;
    }

    // Slides the button in (from the next frame on, 1 s) so that it offers its tool.
    void SlideIn() {
        button->node().SetActive(true);
        button->Init();
        sim.Step(65);
    }

    engine::Vec3 ButtonAt() const { return button->node().position(); }

    // The effect stream's clip while it plays, else "".
    static std::string Effect() {
        engine::AudioSource* source = SoundManager::Source(0);
        return source && source->IsPlaying() && source->clip ? source->clip->name() : "";
    }

    engine::testing::Sim sim;
    float busScale = engine::Screen::Aspect() >= 1 ? 0.8f : 0.32f;  // as the outside wash shows it
    WashScreen* screen = nullptr;
    engine::Node* view = nullptr;
    engine::Node* bus = nullptr;
    Button* button = nullptr;
};

}  // namespace game::test
