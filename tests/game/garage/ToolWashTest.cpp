#include "game/garage/ToolWash.h"
#include "tests/game/garage/WashBench.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using engine::Vec3;

class ToolWashTest : public ::testing::Test, public test::WashBench {
protected:
    ToolWashTest() {
        tool.Bubbles = Bubble();
        Spot("bus", {0, 0, 0.5f}, {3.2f, 1.6f});
    }
    // A fresh place on the bus for every frame: rows 0.06 apart, 0.06 between places.
    static Vec3 Place(int i) { return {-1.5f + 0.06f * float(i % 50), -0.6f + 0.06f * float(i / 50), 0}; }

    ToolWash& tool = MakeTool<ToolWash>();
};

// Every frame on the bus makes a bubble until 35 exist; from the 36th on the oldest moves to the
// finger; the bubble after the 50th finishes the job.
TEST_F(ToolWashTest, ThePoolFillsThenTheOldestMovesAndThe51stBubbleFinishes) {
    Hold(tool, Place(0));
    EXPECT_EQ(Effect(), "wash");
    for (int i = 1; i < 35; ++i) sim.MoveWorld(Place(i));
    ASSERT_EQ(tool.BubblesInGame.size(), 35u);
    engine::NodeRef first = tool.BubblesInGame.front();
    EXPECT_EQ(first->position().z, 0.2f);
    EXPECT_EQ(first->parent(), view) << "the foam belongs to the screen";

    sim.MoveWorld(Place(35));
    EXPECT_EQ(tool.BubblesInGame.size(), 35u);
    EXPECT_EQ(tool.BubblesInGame.back(), first);
    EXPECT_NEAR(first->position().x, Place(35).x, 1e-4);
    EXPECT_NEAR(first->position().y, Place(35).y, 1e-4);

    for (int i = 36; i < 50; ++i) sim.MoveWorld(Place(i));
    EXPECT_EQ(tool.BubbleCount, 50);
    EXPECT_EQ(tool.CurrentState, Tool::State::onHold);
    sim.MoveWorld(Place(50));
    EXPECT_EQ(tool.BubbleCount, 51);
    EXPECT_EQ(tool.CurrentState, Tool::State::onDisable);
    EXPECT_EQ(Effect(), "");
    EXPECT_EQ(tool.BubblesInGame.size(), 35u);
}

// A bubble under the sponge is not the bus: no new bubble there, and the sound stops. Off the
// bus nothing happens at all.
TEST_F(ToolWashTest, OnlyTheBareBusFoams) {
    Hold(tool, Place(0));
    sim.Step(20);
    EXPECT_EQ(tool.BubbleCount, 1);
    EXPECT_EQ(Effect(), "");
    sim.MoveWorld({0, 0.95f, 0});
    EXPECT_EQ(tool.BubbleCount, 1);
}

TEST_F(ToolWashTest, APoolOfNoBubblesMakesNone) {
    tool.PoolSize = 0;
    Hold(tool, Place(0));
    sim.MoveWorld(Place(1));
    EXPECT_TRUE(tool.BubblesInGame.empty());
    EXPECT_EQ(tool.BubbleCount, 2);
}

}  // namespace
}  // namespace game
