#include "engine/anim/ParticleSystem.h"
#include "game/garage/ToolSpray.h"
#include "tests/game/garage/WashBench.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using engine::Vec3;

class ToolSprayTest : public ::testing::Test, public test::WashBench {
protected:
    ToolSprayTest() {
        engine::Node* mist = tool.ToolGO->CreateChild("Stream");
        auto& particles = mist->Add<engine::ParticleSystem>();
        particles.count = 3;
        particles.lifetime = {0.5f, 0.5f};
        particles.sprites = {"mist"};
        tool.Stream = mist->Ref();
    }
    ToolSpray& tool = MakeTool<ToolSpray>();
};

// From alpha 1 at 1/6 per second a spot is below 0.5, and gone, after about 3 s of spraying.
TEST_F(ToolSprayTest, ASpotIsSoakedAwayAfterAboutThreeSecondsOfSpraying) {
    engine::NodeRef dirt = Spot("dirt", {0.5f, 0, 0}).Ref();
    Hold(tool, {0.5f, 0, 0});
    EXPECT_EQ(Effect(), "spray");
    EXPECT_TRUE(tool.Stream->Get<engine::ParticleSystem>()->IsPlaying());

    sim.RunFor(2.95f);
    ASSERT_TRUE(dirt);
    float alpha = dirt->Get<engine::SpriteRenderer>()->color.a;
    EXPECT_GT(alpha, 0.5f);
    EXPECT_LT(alpha, 0.51f);
    EXPECT_EQ(tool.BubblesDestroyed, 0);
    sim.RunFor(0.1f);
    EXPECT_FALSE(dirt) << "gone once below alpha 0.5";
    EXPECT_EQ(tool.BubblesDestroyed, 1);
    EXPECT_EQ(Effect(), "") << "the spray falls silent when a spot is gone";
}

TEST_F(ToolSprayTest, OnlyDryDirtIsSprayed) {
    engine::Node& wet = Spot("dirtWet", {0.5f, 0, 0});
    Hold(tool, {0.5f, 0, 0});
    sim.Step(10);
    EXPECT_FLOAT_EQ(wet.Get<engine::SpriteRenderer>()->color.a, 1);
    EXPECT_EQ(Effect(), "");
    EXPECT_FALSE(tool.Stream->Get<engine::ParticleSystem>()->IsPlaying());
}

// The finish is checked only while the spray is on dirt; then the tool goes home silent and the
// mist stops.
TEST_F(ToolSprayTest, FinishesOnTheLastSpotAndOnlyWhileOnDirt) {
    tool.BubblesDestroyToWin = 2;
    Vec3 spots[] = {{0.3f, 0, 0}, {0.8f, 0, 0}};
    for (Vec3 at : spots) Spot("dirt", at);
    Hold(tool, spots[0]);
    sim.RunFor(3.1f);
    EXPECT_EQ(tool.BubblesDestroyed, 1);
    tool.BubblesDestroyed = 2;  // counted up elsewhere: not checked over bare ground
    sim.MoveWorld({0.3f, -0.5f, 0});
    EXPECT_EQ(tool.CurrentState, Tool::State::onHold);

    tool.BubblesDestroyed = 1;
    sim.MoveWorld(spots[1]);
    sim.RunFor(3.1f);
    EXPECT_EQ(tool.BubblesDestroyed, 2);
    EXPECT_EQ(tool.CurrentState, Tool::State::onDisable);
    EXPECT_FALSE(tool.Stream->Get<engine::ParticleSystem>()->IsEmitting());
    EXPECT_EQ(Effect(), "");
}

}  // namespace
}  // namespace game
