#include "engine/core/Time.h"
#include "game/garage/ToolCleaner.h"
#include "tests/game/garage/WashBench.h"

#include <gtest/gtest.h>

#include <cmath>

namespace game {
namespace {

using engine::Vec3;

class ToolCleanerTest : public ::testing::Test, public test::WashBench {
protected:
    ToolCleanerTest() {
        tool.Stream = tool.ToolGO->CreateChild("Stream");
        tool.Stream->SetActive(false);
        engine::Node& arrow = Spot("trigger", kArrowStart, {0.3f, 0.3f});
        tool.ArrowNextScene = arrow.Ref();
    }
    // A web: the collider tagged "web" on the node, the drawn web its first child.
    engine::Node& Web(Vec3 at) {
        engine::Node& web = Spot("web", at);
        web.CreateChild("Picture");
        return web;
    }
    // Holds the cleaner on webs until `n` are gone (0.25 per second: 308 frames each).
    void CleanWebs(int n) {
        Hold(tool, {0, 0.9f, 0});
        for (int i = 0; i < n; ++i) {
            Vec3 at{-0.6f + 0.4f * float(i), 0.5f, 0};
            Web(at);
            sim.MoveWorld(at);
            sim.Step(307);
        }
    }

    static constexpr Vec3 kArrowStart{2.3f, -0.6f, 0};
    ToolCleaner& tool = MakeTool<ToolCleaner>();
};

TEST_F(ToolCleanerTest, AWebShrinksWhileTheCleanerIsOnItAndIsGoneBelowAThird) {
    engine::NodeRef web = Web({0.4f, 0.5f, 0}).Ref();
    engine::Node* picture = web->GetChild(0);
    Hold(tool, {0.4f, 0.5f, 0});
    EXPECT_TRUE(tool.Stream->activeSelf());
    EXPECT_EQ(Effect(), "cleaner");
    EXPECT_FLOAT_EQ(picture->localScale().x, 1 - 0.25f * kDt);
    sim.Step(306);
    ASSERT_TRUE(web);
    EXPECT_GE(picture->localScale().x, 0.3f);
    sim.Step();
    EXPECT_FALSE(web) << "gone after 308 frames, 4.8 s";
    EXPECT_EQ(tool.WebDestroyed, 1);
    EXPECT_EQ(Effect(), "");

    sim.MoveWorld({0.4f, -0.5f, 0});
    EXPECT_FALSE(tool.Stream->activeSelf()) << "over nothing the swirl stops";
}

// The arrow waits 2.5 s after the last web, slides to 0.4 inside the right edge in 1 s and then
// pulses about a scale of 2.
TEST_F(ToolCleanerTest, TheLastWebBringsTheArrowInAfterTwoAndAHalfSecondsAndItPulses) {
    tool.WebDestroyToWin = 2;
    CleanWebs(2);
    EXPECT_EQ(tool.CurrentState, Tool::State::onDisable);
    EXPECT_FALSE(tool.Stream->activeSelf());
    EXPECT_TRUE(button->CheckGO->activeSelf());
    EXPECT_EQ(Effect(), "magic");

    engine::Node& arrow = *tool.ArrowNextScene;
    sim.Step(159);  // 2.5 s is 160 frames
    EXPECT_EQ(arrow.position(), kArrowStart);
    sim.Step();
    Vec3 end{ScreenEdge::Right - 0.4f, kArrowStart.y, kArrowStart.z};
    EXPECT_NEAR(arrow.position().x, kArrowStart.x + (end.x - kArrowStart.x) / 64, 1e-4);
    sim.Step(63);
    EXPECT_NEAR(arrow.position().x, end.x, 1e-4);

    sim.Step(10);
    float pulse = 2 + 0.1f * std::sin(4 * float(engine::Time::time));
    EXPECT_NEAR(arrow.localScale().x, pulse, 1e-4);
    EXPECT_NEAR(arrow.localScale().y, pulse, 1e-4);
    EXPECT_EQ(arrow.position(), end) << "it stays in place";
}

}  // namespace
}  // namespace game
