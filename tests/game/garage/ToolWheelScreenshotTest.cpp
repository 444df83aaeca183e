#include "engine/input/Camera.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/HeadlessRenderer.h"
#include "game/garage/ToolWheelSelect.h"
#include "game/garage/ToolWheelUp.h"
#include "game/scenes/WheelTools.h"
#include "tests/game/garage/ToolWheelBench.h"
#include "tests/support/Screens.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

namespace game {
namespace {

using engine::Color;
using engine::Vec3;

// The bench drawn in the wash hall, saved under screens/ for a look.
class WheelScreen : public test::ToolWheelBench {
public:
    WheelScreen(int width, int height) : ToolWheelBench(width, height) {
        sim.draw = [this] { renderer.DrawFrame(); };
        float floorY = kBusAt.y - 0.9f * busScale;
        AddWashSprite(*view, "Background", "wash/wash_bay", {0, floorY + 0.05f, 5}, -10);
    }
    Color PixelAt(Vec3 world) {
        engine::Vec2 px = engine::Camera::main->WorldToScreen(world);
        return renderer.ReadPixel(int(px.x), int(px.y));
    }
    bool Save(const std::string& name) { return renderer.Screenshot((testsupport::ScreensDir() / name).string()); }

    engine::HeadlessRenderer renderer;
};

bool Near(Color a, Color b) { return testsupport::ColorNear(a, b, 0.06f); }

const Color kNeedle = Color::Rgb(0xff5a5f);

// The pump on the back tyre halfway (stage 2, needle at -10 degrees), the gauge up at the bottom
// right, the front tyre still flat.
TEST(ToolWheelScreenshotTest, ThePumpOnATyreWithTheGaugeUp) {
    WheelScreen screen(1280, 720);
    ToolWheelUp& tool = AddWheelUpTool(*screen.button, *screen.view, screen.kBusAt, screen.busScale);
    screen.SlideIn();
    screen.sim.PressWorld(screen.ButtonAt());
    screen.sim.MoveWorld(tool.Wheel_1->position());
    screen.sim.Step(79);
    ASSERT_FLOAT_EQ(tool.Wheel_1_counter, 2.5f);
    ASSERT_TRUE(screen.Save("wheel_pump.png"));

    // The needle turns clockwise from 9 o'clock: at -10 degrees it points just right of up.
    Vec3 hub = tool.AirCounter->position();
    float a = 10 * std::numbers::pi_v<float> / 180, r = 0.07f;
    EXPECT_TRUE(Near(screen.PixelAt(hub + Vec3{r * std::sin(a), r * std::cos(a), 0}), kNeedle));
    EXPECT_FALSE(Near(screen.PixelAt(hub + Vec3{-r * std::sin(a), -r * std::cos(a), 0}), kNeedle));
    EXPECT_TRUE(Near(screen.PixelAt(hub + Vec3{-0.12f, 0.05f, 0}), Color::Rgb(0xffffff))) << "the dial's face";
}

// The panel in, the star wheels chosen, and the next arrow in at the top right.
void ShowPanel(int width, int height, const std::string& name) {
    WheelScreen screen(width, height);
    engine::Node& arrow = *screen.view->CreateChild("NextSceneGO");
    arrow.Add<engine::BoxCollider2D>().SetSize({0.25f, 0.2f});
    AddWashSprite(arrow, "Picture", "framework/next_arrow", {}, 28, 0.3f);
    ToolWheelSelect& tool = AddWheelSelectTool(*screen.button, *screen.view, arrow);
    screen.SlideIn();
    screen.sim.TapWorld(screen.ButtonAt());
    screen.sim.Step(70);
    screen.sim.TapWorld(tool.Wheels[1]->position());
    screen.sim.Step(70);
    ASSERT_TRUE(screen.Save(name));

    EXPECT_TRUE(Near(screen.PixelAt(tool.Wheel1->position()), Color::Rgb(0xffd23f))) << "the star on the back wheel";
    EXPECT_TRUE(Near(screen.PixelAt(tool.Wheel2->position()), Color::Rgb(0xffd23f))) << "and on the front one";
    engine::Node& flower = *tool.Wheels[2];
    EXPECT_TRUE(Near(screen.PixelAt(flower.position()), Color::Rgb(0xffd23f))) << "the flower's middle";
    Vec3 tileEdge = flower.position() + Vec3{0, 0.295f * flower.localScale().y, 0};  // between the tyre and the tile's rim
    EXPECT_TRUE(Near(screen.PixelAt(tileEdge), Color::Rgb(0xffd6ea))) << "its tile, tinted";
}

TEST(ToolWheelScreenshotTest, ThePanelAndTheChosenWheelsLandscape) { ShowPanel(1280, 720, "wheel_panel.png"); }

TEST(ToolWheelScreenshotTest, ThePanelAndTheChosenWheelsPortrait) { ShowPanel(720, 1280, "wheel_panel_portrait.png"); }

}  // namespace
}  // namespace game
