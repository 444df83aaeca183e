#include "engine/routine/Awaitables.h"
#include "engine/scene/Behaviour.h"
#include "engine/testing/Sim.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

std::vector<std::string> g_trace;

struct Recorder : Behaviour {
    bool startInUpdate = false;
    void Update() override {
        g_trace.push_back("update");
        if (startInUpdate) {
            startInUpdate = false;
            StartRoutine(Body());
        }
    }
    Routine Body() {
        g_trace.push_back("routine start");
        co_await NextFrame();
        g_trace.push_back("after next frame");
        co_await EndOfFrame();
        g_trace.push_back("after end of frame");
    }
};

}  // namespace

TEST(FrameOrder, RoutineStartedInUpdateRunsAtOnceThenNextFrameThenEndOfFrame) {
    engine::testing::Sim sim;
    g_trace.clear();
    auto& r = sim.root().CreateChild("rec")->Add<Recorder>();
    r.startInUpdate = true;
    sim.draw = [] { g_trace.push_back("draw"); };
    sim.Step(2);
    EXPECT_EQ(g_trace, (std::vector<std::string>{"update", "routine start", "draw", "update", "after next frame",
                                                 "draw", "after end of frame"}));
}
