#include "engine/input/Camera.h"
#include "engine/render/HeadlessRenderer.h"
#include "game/framework/C_Particle.h"
#include "tests/game/framework/FixtureBench.h"

#include "tests/support/Screens.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

using namespace game;

namespace {

using testsupport::ScreensDir;

bool Near(engine::Color a, engine::Color b) {
    return testsupport::ColorNear(a, b, 0.04f);
}

class FixtureSceneTest : public ::testing::Test, public test::FixtureBench {
protected:
    FixtureSceneTest() {
        sim.draw = [this] { renderer.DrawFrame(); };
    }
    engine::Color PixelAt(engine::NodeRef node) {
        engine::Vec2 px = engine::Camera::main->WorldToScreen(node->position());
        return renderer.ReadPixel(int(px.x), int(px.y));
    }

    engine::HeadlessRenderer renderer;
};

}  // namespace

// The bench drawn with its art: the buttons on the left, the sponge in hand, the locked brush,
// the wheel and its place, the fireworks. Saved as screens/fixture_scene.png.
TEST_F(FixtureSceneTest, DrawsItsArt) {
    OpenAndSlideIn();
    sim.PressWorld(spongeTool().node().position());
    sim.MoveWorld({0.2f, 0.3f, 0});
    screen.Particles->Get<C_Particle>()->f_PullSalut();
    sim.Step(20);
    ASSERT_TRUE(renderer.Screenshot((ScreensDir() / "fixture_scene.png").string()));

    engine::Color sky = engine::Color::Rgb(0xbfe9ff);
    EXPECT_TRUE(Near(PixelAt(screen.Wheel), engine::Color::Rgb(0x2b2b3a)));  // the hub
    EXPECT_FALSE(Near(PixelAt(screen.btnSponge), sky));
    EXPECT_TRUE(Near(PixelAt(screen.btnBrush->Get<Button>()->LockGO), engine::Color::Rgb(0xffb627)));  // the lock
}
