#include "game/garage/ToolDry.h"
#include "tests/game/garage/WashBench.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using engine::Vec2;
using engine::Vec3;

class ToolDryTest : public ::testing::Test, public test::WashBench {
protected:
    void Blow(Vec3 at, int frames) {
        Vec2 centre = sim.ToScreen(at);
        for (int i = 0; i < frames; ++i) sim.MoveTo(centre + Vec2{i % 2 ? 10.f : -10.f, 0});
    }
    ToolDry& tool = MakeTool<ToolDry>();
};

// 2 per second: 20 frames of blowing take a drop below alpha 0.4, the 21st removes it. Only
// movement blows.
TEST_F(ToolDryTest, MovingOverDropsBlowsThemAwayAndHoldingStillDoesNot) {
    Vec3 at{0.2f, -0.3f, 0};
    engine::NodeRef drop = Spot("water", at).Ref();
    tool.prevPosition = {sim.ToScreen(at).x, sim.ToScreen(at).y, 0};
    Hold(tool, at);
    sim.Step(100);
    EXPECT_FLOAT_EQ(drop->Get<engine::SpriteRenderer>()->color.a, 1);
    EXPECT_EQ(Effect(), "");

    Blow(at, 20);
    ASSERT_TRUE(drop);
    EXPECT_EQ(Effect(), "dry");
    Blow(at, 1);
    EXPECT_FALSE(drop);
    EXPECT_EQ(tool.BubblesDestroyed, 1);
}

TEST_F(ToolDryTest, TheLastDropTicksTheButtonWithMagicAndSendsTheDryerHome) {
    tool.BubblesDestroyToWin = 2;
    Hold(tool, {0, 0, 0});
    for (float x : {0.3f, 0.6f}) {
        Spot("water", {x, 0, 0});
        sim.MoveWorld({x, 0, 0});
        Blow({x, 0, 0}, 25);
        if (x < 0.5f) {
            EXPECT_FALSE(button->CheckGO->activeSelf());
        }
    }
    EXPECT_EQ(tool.BubblesDestroyed, 2);
    EXPECT_TRUE(button->CheckGO->activeSelf()) << "ticked at once, before the glide home";
    EXPECT_EQ(tool.CurrentState, Tool::State::onDisable);
    EXPECT_EQ(Effect(), "magic");
}

}  // namespace
}  // namespace game
