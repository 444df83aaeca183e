#include "engine/render/HeadlessRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/SettingsStore.h"
#include "engine/testing/Sim.h"
#include "game/framework/Button.h"
#include "game/framework/ScenesManager.h"
#include "game/scenes/GameScenes.h"
#include "sdk/host/PelmarCenterTemplate.h"

#include "tests/support/Screens.h"

#include <gtest/gtest.h>

#include <string>

namespace game {
namespace {

struct Shape {
    int width, height;
};
std::string Name(const Shape& s) { return std::to_string(s.width) + "x" + std::to_string(s.height); }

// The washing screens of the real "main" scene, opened from the garage with a chosen bus.
class WashScreensTest : public ::testing::TestWithParam<Shape> {
protected:
    void SetUp() override {
        pelmar::RegisterPelmarCenterTemplate();
        RegisterGameScenes();
        sim.draw = [this] { renderer.DrawFrame(); };
        sim.LoadScene(0);
        sim.RunFor(2);
    }
    void TearDown() override { engine::SceneManager::ClearRegistry(); }

    void Open(int screen, int bus) {
        engine::SettingsStore::SetInt("busSelected", bus);
        ScenesManager::Manager->SwitchScene(screen);
        sim.RunFor(4);  // the change, the buttons sliding in and the first hint arrow
    }
    void Shoot(const std::string& name) {
        ASSERT_TRUE(renderer.Screenshot((testsupport::ScreensDir() / (name + "_" + Name(GetParam()) + ".png")).string()));
    }

    engine::testing::Sim sim{{.width = GetParam().width, .height = GetParam().height}};
    engine::HeadlessRenderer renderer;
};

TEST_P(WashScreensTest, OutsideWash) {
    Open(1, 3);
    Shoot("wash_outside");
}

TEST_P(WashScreensTest, InsideCleaning) {
    Open(4, 5);
    Shoot("wash_inside");
}

INSTANTIATE_TEST_SUITE_P(Shapes, WashScreensTest, ::testing::Values(Shape{1280, 720}, Shape{720, 1280}),
                         [](const auto& info) { return Name(info.param); });

}  // namespace
}  // namespace game
