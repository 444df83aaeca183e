#include "engine/anim/ParticleSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/game/framework/FixtureBench.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace game;
using engine::Vec3;
using State = Tool::State;

namespace {

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class ToolTest : public ::testing::Test, public test::FixtureBench {};

}  // namespace

TEST_F(ToolTest, TappedButtonHandsOutItsToolWhichFollowsTheFingerEasesBackWhenLetGoAndCanBeTakenAgain) {
    OpenAndSlideIn();
    ToolBase& tool = spongeTool();
    Vec3 onButton = tool.node().position();

    sim.PressWorld(onButton);  // the press frame: handed out and on the finger at once
    EXPECT_EQ(tool.CurrentState, State::onHold);
    EXPECT_EQ(sponge().CurrentState, Button::State::onDisable);
    EXPECT_EQ(Effect(), "choseTool");
    EXPECT_TRUE(tool.ToolGO->activeSelf());
    EXPECT_FALSE(tool.Get<engine::SpriteRenderer>()->enabled);
    EXPECT_FALSE(tool.col->enabled);
    ExpectNear(tool.StartPosition, onButton);
    ExpectNear(tool.node().position(), {onButton.x, onButton.y + 0.2f, -1});

    sim.MoveWorld({0.5f, 0.3f, 0});
    ExpectNear(tool.node().position(), {0.5f, 0.5f, -1});

    sim.Release();  // the release frame only changes the state
    EXPECT_EQ(tool.CurrentState, State::onRelease);
    EXPECT_TRUE(tool.col->enabled);
    ExpectNear(tool.node().position(), {0.5f, 0.5f, -1});

    Vec3 rest = onButton + Vec3{0.4f, 0, 0};
    ExpectNear(tool.DefaultPosition, rest);
    sim.Step();  // each frame covers 4 x 1/64 of the remaining way
    ExpectNear(tool.node().position(), Vec3::Lerp({0.5f, 0.5f, -1}, rest, 1.f / 16));
    sim.RunFor(3);
    ExpectNear(tool.node().position(), rest);

    sim.PressWorld(rest);
    EXPECT_EQ(tool.CurrentState, State::onHold);
    sim.MoveWorld({0, 0, 0});
    ExpectNear(tool.node().position(), {0, 0.2f, -1});
}

// A job that ends while the tool is held: the tool stops following at once, glides onto its
// button in 64 frames (1 s) and is parked there; the button is ticked and the locked next button
// offered in that frame, or 4 s (256 frames) later after the fireworks.
TEST(ToolHideTest, JobEndingWhileHeldGlidesHomeInOneSecondThenTicksAtOnceOrAfterTheFireworks) {
    for (bool fireworks : {false, true}) {
        SCOPED_TRACE(fireworks ? "with fireworks" : "without fireworks");
        test::FixtureBench bench;
        ToolBase& tool = bench.spongeTool();
        tool.PlayEffectOnFinish = fireworks;
        bench.OpenAndSlideIn();
        Vec3 onButton = tool.node().position();
        bench.sim.PressWorld(onButton);
        bench.sim.MoveWorld({0.6f, 0.2f, 0});
        Vec3 held = tool.node().position();

        tool.NextTool();
        EXPECT_EQ(tool.CurrentState, State::onDisable);
        bench.sim.MoveWorld({0.9f, -0.3f, 0});  // ignored: one step of the glide instead
        ExpectNear(tool.node().position(), Vec3::Lerp(held, onButton, 1.f / 64));

        bench.sim.Step(62);
        EXPECT_TRUE(tool.ToolGO->activeSelf()) << "still gliding after 63 frames";
        bench.sim.Step();
        EXPECT_FALSE(tool.ToolGO->activeSelf());
        EXPECT_TRUE(tool.Get<engine::SpriteRenderer>()->enabled);
        EXPECT_FALSE(tool.col->enabled);
        ExpectNear(tool.node().position(), onButton);

        Button& sponge = bench.sponge();
        if (fireworks) {
            EXPECT_FALSE(sponge.CheckGO->activeSelf());
            EXPECT_TRUE(bench.screen.Particles->Find("mh_particleStar0")->Get<engine::ParticleSystem>()->IsPlaying());
            bench.sim.Step(255);
            EXPECT_FALSE(sponge.CheckGO->activeSelf()) << "offered before the 4 s";
            bench.sim.Step();
        }
        EXPECT_TRUE(sponge.CheckGO->activeSelf());
        EXPECT_EQ(test::FixtureBench::Effect(), "magic");
        EXPECT_EQ(bench.brush().CurrentState, Button::State::onEnable);
        EXPECT_FALSE(bench.brush().LockGO->activeSelf());
    }
}

namespace {

// Where the wheel is let go and what it may be dropped on, and whether it ends on its place.
struct ReleaseCase {
    const char* name;
    const char* dropPlaceTag;
    const char* releasedOver;
    bool dropped;
};
void PrintTo(const ReleaseCase& c, std::ostream* os) { *os << c.name; }

class DragAndDropTest : public ::testing::TestWithParam<ReleaseCase>, public test::FixtureBench {};

}  // namespace

// The glide takes 64 frames, stepping s from 0 below 1, and ends on its target.
TEST_P(DragAndDropTest, ReleaseDropsOnTheDropPlaceOrGlidesHome) {
    const ReleaseCase& c = GetParam();
    DragAndDrop& item = wheel();
    item.DropPlaceTag = c.dropPlaceTag;
    OpenAndSlideIn();
    Vec3 home = item.node().position();
    ASSERT_TRUE(item.enabled);

    sim.PressWorld(home);
    EXPECT_TRUE(item.onDrag);
    EXPECT_FALSE(item.col->enabled);
    ExpectNear(item.node().position(), {home.x, home.y + 0.2f, -5});

    Vec3 over = sim.root().FindDeep(c.releasedOver)->position();
    sim.MoveWorld(over - Vec3{0, item.Displace, 0});
    ExpectNear(item.node().position(), {over.x, over.y, -5});

    sim.Release();
    EXPECT_FALSE(item.onDrag);
    EXPECT_EQ(item.onDrop, c.dropped);
    EXPECT_TRUE(item.onMouseUp) << "in the release frame";
    sim.Step();
    EXPECT_FALSE(item.onMouseUp) << "cleared by the next update";
    EXPECT_TRUE(item.col->enabled);

    sim.Step(63);
    Vec3 target = c.dropped ? sim.root().FindDeep("WheelPlace")->position() : home;
    ExpectNear(item.node().position(), target);
    EXPECT_EQ(item.enabled, !c.dropped) << "a dropped item is switched off when its glide ends";

    sim.PressWorld(item.node().position());
    EXPECT_EQ(item.onDrag, !c.dropped);
}

INSTANTIATE_TEST_SUITE_P(Cases, DragAndDropTest,
                         ::testing::Values(ReleaseCase{"OverItsPlace", "wheelPlace", "WheelPlace", true},
                                           ReleaseCase{"OverAnotherTag", "wheelPlace", "btnBrush", false},
                                           ReleaseCase{"WithoutDropPlace", "test", "WheelPlace", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ToolTest, DraggableTakenBackDuringItsGlideHomeFollowsOnlyTheFinger) {
    OpenAndSlideIn();
    DragAndDrop& item = wheel();
    sim.PressWorld(item.node().position());
    sim.MoveWorld({-0.6f, 0.2f, 0});
    sim.Release();
    sim.Step(20);

    sim.PressWorld(item.node().position());
    ASSERT_TRUE(item.onDrag);
    sim.MoveWorld({0.3f, 0.1f, 0});
    sim.Step(5);
    ExpectNear(item.node().position(), {0.3f, 0.1f + item.Displace, -5});
}

TEST_F(ToolTest, DraggableDoesNothingUntilInitAndMouseUpFollowsEveryRelease) {
    DragAndDrop& item = wheel();
    EXPECT_FALSE(item.enabled) << "switched off when created";
    sim.Step();  // the screen opens and switches it on
    ASSERT_TRUE(item.enabled);

    sim.TapWorld({0, 0.8f, 0});  // nowhere near it
    EXPECT_TRUE(item.onMouseUp);
    EXPECT_FALSE(item.onDrag);
    sim.Step();
    EXPECT_FALSE(item.onMouseUp);
}
