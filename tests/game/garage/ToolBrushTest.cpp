#include "game/garage/ToolBrush.h"
#include "tests/game/garage/WashBench.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using engine::Vec2;
using engine::Vec3;

class ToolBrushTest : public ::testing::Test, public test::WashBench {
protected:
    float Alpha(const engine::NodeRef& spot) const { return spot->Get<engine::SpriteRenderer>()->color.a; }

    // Rubs to and fro by `px` screen pixels a frame, `frames` times.
    void Rub(Vec3 at, float px, int frames) {
        Vec2 centre = sim.ToScreen(at);
        for (int i = 0; i < frames; ++i) sim.MoveTo(centre + Vec2{i % 2 ? px / 2 : -px / 2, 0});
    }

    ToolBrush& tool = MakeTool<ToolBrush>();
    Vec3 at{0.5f, 0, 0};
    engine::NodeRef spot = Spot("dirtWet", at).Ref();
};

// The first hold frame compares with the last frame the brush was held (the screen origin at
// first), so pressing on a spot counts as one stroke; after that only movement scrubs.
TEST_F(ToolBrushTest, HoldingStillDoesNotCleanRubbingDoes) {
    Hold(tool, at);
    float afterPress = 1 - 1.5f * kDt;
    EXPECT_FLOAT_EQ(Alpha(spot), afterPress);
    sim.Step(200);
    EXPECT_FLOAT_EQ(Alpha(spot), afterPress);

    Rub(at, 20, 10);
    EXPECT_NEAR(Alpha(spot), afterPress - 10 * 1.5f * kDt, 1e-4);
    EXPECT_EQ(Effect(), "brush");
}

TEST_F(ToolBrushTest, OnlyMovesOfMoreThanEightPixelsScrub) {
    Hold(tool, at);
    float afterPress = Alpha(spot);
    Rub(at, 8, 20);
    EXPECT_FLOAT_EQ(Alpha(spot), afterPress);
    Rub(at, 9, 20);
    EXPECT_LT(Alpha(spot), afterPress - 0.4f);
}

// 1.5 per second at 1/64 s a frame: 26 strokes take alpha below 0.4, the 27th removes the spot.
TEST_F(ToolBrushTest, ASpotBelowAlphaPointFourIsRemovedAndFourSpotsFinish) {
    tool.prevPosition = {sim.ToScreen(at).x, sim.ToScreen(at).y, 0};  // no stroke in the press frame
    Hold(tool, at);
    Rub(at, 20, 26);
    ASSERT_TRUE(spot);
    EXPECT_LT(Alpha(spot), 0.4f);
    Rub(at, 20, 1);
    EXPECT_FALSE(spot);
    EXPECT_EQ(tool.DirtDestroyed, 1);
    EXPECT_EQ(Effect(), "") << "the brush falls silent when a spot is gone";

    for (float x : {0.8f, 1.1f, 1.4f}) {
        Spot("dirtWet", {x, 0, 0});
        sim.MoveWorld({x, 0, 0});
        Rub({x, 0, 0}, 20, 30);
    }
    EXPECT_EQ(tool.DirtDestroyed, 4);
    EXPECT_EQ(tool.CurrentState, Tool::State::onDisable);
}

TEST_F(ToolBrushTest, DryDirtAndWaterAreNotBrushed) {
    engine::NodeRef dirt = Spot("dirt", {-0.3f, 0, 0}).Ref();
    engine::NodeRef water = Spot("water", {-0.6f, 0, 0}).Ref();
    Hold(tool, {-0.3f, 0, 0});
    Rub({-0.3f, 0, 0}, 20, 10);
    sim.MoveWorld({-0.6f, 0, 0});
    Rub({-0.6f, 0, 0}, 20, 10);
    EXPECT_FLOAT_EQ(Alpha(dirt), 1);
    EXPECT_FLOAT_EQ(Alpha(water), 1);
}

}  // namespace
}  // namespace game
