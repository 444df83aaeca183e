#include "engine/anim/LineRenderer.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/testing/Sim.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

TEST(LineRenderer, LocalPointsFollowTheNodeAndWorldPointsDoNot) {
    engine::testing::Sim sim;
    Node* rope = sim.root().CreateChild("rope");
    rope->SetPosition({1, 2, 0});
    rope->SetLocalScale({2, 2, 1});
    auto& line = rope->Add<LineRenderer>();
    line.SetPositions({{0, 0, 0}, {1, 0, 0}});

    EXPECT_EQ(line.WorldPoints(), (std::vector<Vec3>{{0, 0, 0}, {1, 0, 0}}));
    line.useWorldSpace = false;
    EXPECT_EQ(line.WorldPoints(), (std::vector<Vec3>{{1, 2, 0}, {3, 2, 0}}));
}

TEST(LineRenderer, PointOutOfRangeIsLoggedAndChangesNothing) {
    engine::testing::Sim sim;
    auto& line = sim.root().CreateChild("wire")->Add<LineRenderer>();
    line.SetPositionCount(3);
    line.SetPosition(2, {4, 5, 0});
    Log::ClearHistory();
    line.SetPosition(3, {9, 9, 9});
    EXPECT_TRUE(Log::Contains("point 3 set, but the line has 3 points"));
    EXPECT_EQ(line.points(), (std::vector<Vec3>{{0, 0, 0}, {0, 0, 0}, {4, 5, 0}}));
    EXPECT_EQ(line.GetPosition(7), (Vec3{}));
}
