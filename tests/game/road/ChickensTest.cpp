#include "engine/anim/Animator.h"
#include "engine/input/Camera.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/road/Chickens.h"
#include "tests/game/road/RoadTaskBench.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using State = BusControl::State;

class ChickensTest : public ::testing::Test {
protected:
    Chickens& chickens() { return bench.Task<Chickens>(); }
    int OnRoad() {
        int n = 0;
        for (engine::NodeRef c : chickens().Chikens) n += c->position().y > -1;
        return n;
    }
    // Returns when the last two run off: the horn sounds 1 s, the chickens flutter twice 0.5 s.
    float Honk() {
        bench.sim.TapWorld(chickens().BtnHorn->position());
        float pressed = engine::Time::time - 2 * test::RoadSceneBench::kDt;
        bench.sim.RunFor(2.1f);
        return pressed + 2;
    }
    bool TriggerOn() { return bench.TaskNode().Get<engine::BoxCollider2D>()->enabled; }

    test::RoadTaskBench bench{"Chickens"};
};

TEST_F(ChickensTest, ThreeHornPressesClearSixChickensAndTheHornLeavesASecondBeforeTheEnd) {
    ASSERT_TRUE(bench.DriveToTask());
    bench.sim.RunFor(1);
    ASSERT_TRUE(bench.Shown(chickens().BtnHorn));
    std::vector<engine::Vec3> start = chickens().ChikensStartPos;
    ASSERT_EQ(start.size(), 6u);

    float lineY = bench.Bus().node().position().y;
    for (int press = 1; press <= 2; ++press) {
        Honk();
        bench.sim.RunFor(2);  // the last two have run off
        EXPECT_EQ(OnRoad(), 6 - 2 * press) << "after press " << press;
        EXPECT_EQ(bench.Bus().node().position().y, lineY) << "a tap on the horn is no line change";
        EXPECT_FALSE(chickens().MinigameFinished);
    }
    EXPECT_EQ(chickens().ChikensAnimator[5]->Get<engine::Animator>()->CurrentState(), "PANIC");
    float lastRun = Honk();
    ASSERT_TRUE(bench.sim.RunUntil([&] { return chickens().MinigameFinished; }, 2));
    EXPECT_NEAR(engine::Time::time - lastRun, 1, 0.05f) << "the horn slides out for 1 s";
    EXPECT_FALSE(bench.Shown(chickens().BtnHorn));
    EXPECT_FALSE(TriggerOn());
    bench.sim.RunFor(1);
    EXPECT_EQ(OnRoad(), 0);
    EXPECT_TRUE(bench.StartButtonShown());

    bench.Start();
    ASSERT_TRUE(bench.sim.RunUntil([&] { return !chickens().MinigameFinished; }, 8));
    EXPECT_LE(bench.TaskX(), -4);
    EXPECT_TRUE(TriggerOn());
    for (size_t i = 0; i < start.size(); ++i) {
        EXPECT_FLOAT_EQ(chickens().Chikens[i]->localPosition().x, start[i].x) << i;
        EXPECT_FLOAT_EQ(chickens().Chikens[i]->localPosition().y, start[i].y) << i;
    }
}

TEST_F(ChickensTest, HoldingTheHornRepeatsTheRoundsWithoutAPause) {
    ASSERT_TRUE(bench.DriveToTask());
    bench.sim.RunFor(1);
    bench.sim.PressWorld(chickens().BtnHorn->position());
    float pressed = engine::Time::time;
    ASSERT_TRUE(bench.sim.RunUntil([&] { return OnRoad() == 0 || engine::Time::time - pressed > 8; }, 10));
    EXPECT_LT(engine::Time::time - pressed, 8.5f) << "three rounds of 2 s and the last runs";
    bench.sim.Release();
}

TEST_F(ChickensTest, ADeclinedDrawIsRepeatedEveryFrameWhileTheBusMeetsTheChickens) {
    chickens().Probability = 0;
    bench.Start();
    ASSERT_TRUE(bench.sim.RunUntil([&] { return !chickens().ChikensStartPos.empty(); }, 5));
    for (int frame = 0; frame < 20; ++frame) {
        chickens().ChikensStartPos.clear();
        bench.sim.Step();
        EXPECT_FALSE(chickens().ChikensStartPos.empty()) << "drawn again in frame " << frame;
        EXPECT_TRUE(TriggerOn());
    }
    EXPECT_EQ(bench.Bus().BusState, State::onMove);
}

TEST(ChickensInAPortraitWindow, RunOutOfSightUnderTheTallerView) {
    test::RoadTaskBench bench("Chickens", 720, 1280);
    auto& chickens = bench.Task<Chickens>();
    ASSERT_TRUE(bench.DriveToTask());
    bench.sim.RunFor(1);
    bench.sim.PressWorld(chickens.BtnHorn->position());
    bench.sim.RunFor(8.5f);
    bench.sim.Release();
    float bottom = -engine::Camera::main->orthographicSize;
    for (engine::NodeRef chicken : chickens.Chikens) EXPECT_LT(chicken->position().y, bottom - 0.3f) << chicken->name();
}

}  // namespace
}  // namespace game
