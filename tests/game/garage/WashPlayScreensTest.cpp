#include "engine/anim/ParticleSystem.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/SettingsStore.h"
#include "engine/testing/Sim.h"
#include "game/framework/Button.h"
#include "game/framework/ScenesManager.h"
#include "game/framework/Tool.h"
#include "game/garage/ToolCleaner.h"
#include "game/garage/ToolWheelUp.h"
#include "game/scenes/GameScenes.h"
#include "sdk/host/PelmarCenterTemplate.h"

#include "tests/game/ShippedBanner.h"
#include "tests/support/Screens.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace game {
namespace {

using engine::Vec3;

struct Shape {
    int width, height;
};
std::string Name(const Shape& s) { return std::to_string(s.width) + "x" + std::to_string(s.height); }

// The washing screens of the real "main" scene in the middle of play, with the banner's strip as
// the game ships it, drawn headless to
// screens/play_<moment>_<shape>.png: the tools at work, the foam, the fireworks and the panel.
// Tools the pictures do not need are sent home as if their job were done.
class WashPlayScreensTest : public ::testing::TestWithParam<Shape> {
protected:
    void SetUp() override {
        pelmar::RegisterPelmarCenterTemplate();
        RegisterGameScenes();
        test::ShippedBanner::Start(sim);
        engine::SettingsStore::SetInt("busSelected", 3);
    }
    void TearDown() override { engine::SceneManager::ClearRegistry(); }

    void Open(int screen, const char* view) {
        ASSERT_EQ(LoadSceneAt("main", screen), "");
        ASSERT_TRUE(sim.RunUntil([&] { return ScenesManager::Manager && ScenesManager::Manager->m_currScene == screen; }, 5));
        m_view = sim.root().Find(view);
    }
    engine::Node& Find(const std::string& path) const {
        engine::Node* node = m_view->FindDeep(path);
        if (!node) throw std::runtime_error("no node " + path + " on the screen");
        return *node;
    }
    Button& ButtonOf(const std::string& name) const { return *Find(name).Get<Button>(); }
    Tool& ToolOf(const std::string& name) const { return *ButtonOf(name).ButtonTool->Get<Tool>(); }

    // Waits for the button to be offered and takes its tool to `at`.
    void Take(const std::string& button, Vec3 at) {
        ASSERT_TRUE(sim.RunUntil([&] { return ButtonOf(button).CurrentState == Button::State::onEnable; }, 8)) << button;
        sim.PressWorld(ButtonOf(button).node().position());
        sim.MoveWorld(at);
    }
    // Rubs back and forth along a stroke, for `frames` frames.
    void Rub(Vec3 from, Vec3 to, int frames) {
        for (int i = 0; i < frames; ++i) sim.MoveWorld(Vec3::Lerp(from, to, float(i % 16 < 8 ? i % 8 : 8 - i % 8) / 8));
    }
    void SendHome(const std::string& button) {
        sim.Release();
        ToolOf(button).NextTool();
    }
    void Skip(const std::string& button) {
        Take(button, ButtonOf(button).node().position());
        SendHome(button);
    }
    void Shoot(const std::string& moment) {
        renderer.DrawFrame();
        ASSERT_TRUE(renderer.Screenshot((testsupport::ScreensDir() / ("play_" + moment + "_" + Name(GetParam()) + ".png")).string()));
        for (int x : {1, GetParam().width - 2})
            for (int y : {1, GetParam().height - 2})
                EXPECT_FALSE(testsupport::ColorNear(renderer.ReadPixel(x, y), engine::Color::Black())) << moment << " " << x << "," << y;
    }

    test::ShippedBanner banner;
    engine::testing::Sim sim{{.width = GetParam().width, .height = GetParam().height}};
    engine::HeadlessRenderer renderer;
    engine::Node* m_view = nullptr;
};

TEST_P(WashPlayScreensTest, OutsideWash) {
    Open(1, "OutsideWash");
    engine::Node& bus = Find("Bus");
    Take("BtnSpray", Find("Dirt1").position());
    sim.Step(15);  // a quarter of a second into a puff
    Shoot("spray");
    SendHome("BtnSpray");
    Skip("BtnBrush");

    Vec3 left = bus.position() + Vec3{-0.6f, 0.05f, 0} * (bus.localScale().x / 0.8f);
    Vec3 right = bus.position() + Vec3{0.8f, 0.05f, 0} * (bus.localScale().x / 0.8f);
    Take("BtnSponge", left);
    Rub(left, right, 45);
    Rub(left + Vec3{0, 0.15f, 0} * bus.localScale().x, right + Vec3{0, 0.15f, 0} * bus.localScale().x, 20);
    Shoot("foam");
    SendHome("BtnSponge");

    Take("BtnHose", left);
    Rub(left, right, 24);
    Shoot("hose");
    SendHome("BtnHose");
    sim.RunFor(2.5f);
    Shoot("fireworks");

    Skip("BtnDryer");
    Take("BtnHand", Find("Tomato").position());
    sim.Step(40);  // the bucket in, the tomato in hand
    Shoot("hand");
    SendHome("BtnHand");
    auto& pump = static_cast<ToolWheelUp&>(ToolOf("BtnPump"));
    Take("BtnPump", pump.Wheel_1->position());
    pump.Wheel_1_counter = pump.Wheel_2_counter = pump.Wheel_1_max;  // both tyres full: the gauge goes down
    ASSERT_TRUE(sim.RunUntil([&] { return ButtonOf("BtnWheels").CurrentState == Button::State::onEnable; }, 8));
    sim.TapWorld(ButtonOf("BtnWheels").node().position());
    sim.RunFor(1.2f);
    sim.TapWorld(Find("WheelDesign1").position());
    sim.RunFor(5.5f);  // the fireworks, then the next arrow comes in
    Shoot("wheels");
}

TEST_P(WashPlayScreensTest, InsideCleaning) {
    Open(5, "InsideCleaning");
    Take("BtnSpray", Find("Smudge1").position());
    sim.Step(15);
    Shoot("inside_spray");
    SendHome("BtnSpray");
    Take("BtnHandToy", Find("Toy1").position());
    sim.Step(70);  // the bucket and the toy box in, a toy in hand
    Shoot("inside_hand");
    SendHome("BtnHandToy");
    Skip("BtnDryer");
    auto& cleaner = static_cast<ToolCleaner&>(ToolOf("BtnCleaner"));
    cleaner.WebDestroyToWin = 1;  // the last web
    Take("BtnCleaner", Find("Web1").position());
    sim.Step(60);
    Shoot("inside_cleaner");
    ASSERT_TRUE(sim.RunUntil([&] { return cleaner.ToolAnimStep > 0; }, 6));
    sim.Release();
    sim.RunFor(4);  // the arrow waits 2.5 s and comes in in 1 s
    Shoot("inside_arrow");
}

INSTANTIATE_TEST_SUITE_P(Shapes, WashPlayScreensTest,
                         ::testing::Values(Shape{1280, 720}, Shape{720, 1280}, Shape{960, 720}, Shape{1584, 720}),
                         [](const auto& info) { return Name(info.param); });

}  // namespace
}  // namespace game
