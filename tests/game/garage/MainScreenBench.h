#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Camera.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/input/Screen.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/SettingsStore.h"
#include "engine/testing/Sim.h"
#include "game/framework/Button.h"
#include "game/framework/ScenesManager.h"
#include "game/framework/SoundManager.h"
#include "game/scenes/GameScenes.h"
#include "sdk/host/PelmarCenterTemplate.h"
#include "tests/game/ShippedBanner.h"

#include "tests/support/Screens.h"

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace game::test {

// The real "main" scene in a window of a chosen shape, with the banner's strip as the game ships
// it, drawn headless for its pictures only, with one of its screens opened through the flow for
// a chosen bus. The frame time is 1/64 s (exact in binary) unless said otherwise. `eachFrame`
// runs in every frame's drawing step.
class MainScreenBench {
public:
    static constexpr float kDt = 1.f / 64;
    struct Options {
        int width = 1280;
        int height = 720;
        float dt = kDt;
        std::function<void()> eachFrame;
    };

    explicit MainScreenBench(Options o) : sim({.dt = o.dt, .width = o.width, .height = o.height}) {
        pelmar::RegisterPelmarCenterTemplate();
        RegisterGameScenes();
        sim.draw = std::move(o.eachFrame);
        ShippedBanner::Start(sim);
    }
    ~MainScreenBench() { engine::SceneManager::ClearRegistry(); }

    // Opens the screen and returns once its fade-in is over.
    void Open(int screen, int bus) {
        engine::SettingsStore::SetInt("busSelected", bus);
        ScenesManager::Manager->SwitchScene(screen);
        sim.RunFor(2);
    }
    // The clip the effects stream plays, or "" when it is silent.
    static std::string Effect() {
        engine::AudioSource* source = SoundManager::Source(0);
        return source && source->IsPlaying() && source->clip ? source->clip->name() : "";
    }
    template <class T> T& Get(const std::string& path) { return *Find(path).Get<T>(); }
    engine::Node& Find(const std::string& path) {
        engine::Node* node = sim.root().Find(path);
        if (!node) node = sim.root().FindDeep(path);
        return *node;
    }
    // Ends the job of a station button of `view` as its tool would: the next one is offered.
    void FinishButton(const std::string& view, int index) {
        std::vector<Button*> buttons;
        sim.root().Find(view)->GetAllInChildren(buttons, true);
        buttons[index]->CurrentState = Button::State::onDisable;
        buttons[index]->NextButtonActivate();
    }
    // Removes the work of earlier tools (by tag) below a node, as if they had done it.
    void WipeOff(const std::string& path, std::initializer_list<std::string> tags) {
        std::vector<engine::BoxCollider2D*> colliders;
        Find(path).GetAllInChildren(colliders, true);
        for (engine::BoxCollider2D* col : colliders)
            if (std::find(tags.begin(), tags.end(), col->node().tag()) != tags.end()) col->node().Destroy();
        sim.Step();
    }
    // Touches on a node, through the game camera.
    void PressOn(const std::string& path) { sim.PressWorld(Find(path).position()); }
    void TapOn(const std::string& path) { sim.TapWorld(Find(path).position()); }

    std::string Name() const { return std::to_string(engine::Screen::width) + "x" + std::to_string(engine::Screen::height); }
    // Saved as screens/<name>_<W>x<H>.png under the build folder.
    bool Shoot(const std::string& name) {
        renderer.DrawFrame();
        return renderer.Screenshot((testsupport::ScreensDir() / (name + "_" + Name() + ".png")).string());
    }

    ShippedBanner banner;
    engine::testing::Sim sim;
    engine::HeadlessRenderer renderer;
};

}  // namespace game::test
