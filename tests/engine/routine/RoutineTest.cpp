#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/routine/Awaitables.h"
#include "engine/scene/Behaviour.h"
#include "engine/testing/Sim.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace engine;

namespace {

struct Host : Behaviour {
    std::vector<std::string> trace;
    uint64_t resumedFrame = 0;
    bool flag = false;

    Routine WaitSeconds(float s) {
        co_await Seconds(s);
        resumedFrame = Time::frameCount;
        trace.push_back("seconds done");
    }
    Routine WaitFlag() {
        co_await Until([this] { return flag; });
        resumedFrame = Time::frameCount;
        trace.push_back("flag seen");
    }
    Routine Inner(int depth) {
        if (depth == 0) {
            co_await NextFrame();
            trace.push_back("inner done");
            co_return;
        }
        co_await Inner(depth - 1);
    }
    Routine Outer(int depth) {
        trace.push_back("outer start");
        co_await Inner(depth);
        trace.push_back("outer done");
    }
    Routine Forever() {
        for (;;) {
            trace.push_back("tick");
            co_await NextFrame();
        }
    }
    Routine Throws() {
        co_await NextFrame();
        throw std::runtime_error("boom");
    }
    Routine StopsItself(RoutineHandle* self) {
        co_await NextFrame();
        self->Stop();
        trace.push_back("after self stop");
        co_await NextFrame();
        trace.push_back("never");
    }
    Routine WaitsFor(RoutineHandle other) {
        co_await other;
        resumedFrame = Time::frameCount;
        trace.push_back("other ended");
    }
};

struct Fixture : ::testing::Test {
    engine::testing::Sim sim;
    Host& host = sim.root().CreateChild("host")->Add<Host>();
};

}  // namespace

using RoutineTest = Fixture;

TEST_F(RoutineTest, SecondsResumesInFirstFrameWhoseTimeReachesTheWait) {
    // (seconds, frames at 1/60 s after the starting frame)
    for (auto [s, frames] : std::vector<std::pair<float, uint64_t>>{{1.f, 60}, {0.5f, 30}, {0.01f, 1}, {0.02f, 2}}) {
        host.resumedFrame = 0;
        uint64_t start = Time::frameCount;
        host.StartRoutine(host.WaitSeconds(s));
        sim.Step(static_cast<int>(frames) + 1);
        EXPECT_EQ(host.resumedFrame, start + frames) << "wait of " << s << " s";
    }
}

TEST_F(RoutineTest, UntilIsCheckedFromTheNextFrame) {
    host.StartRoutine(host.WaitFlag());
    sim.Step(3);
    EXPECT_TRUE(host.trace.empty());
    host.flag = true;
    uint64_t before = Time::frameCount;
    sim.Step();
    EXPECT_EQ(host.resumedFrame, before + 1);
}

TEST_F(RoutineTest, NestedRoutinesRunToTheirEndThenResumeTheCaller) {
    host.StartRoutine(host.Outer(3));
    EXPECT_EQ(host.trace, std::vector<std::string>{"outer start"});
    sim.Step();
    EXPECT_EQ(host.trace, (std::vector<std::string>{"outer start", "inner done", "outer done"}));
}

TEST_F(RoutineTest, LongNestedChainsDoNotOverflowTheStack) {
    host.StartRoutine(host.Outer(20000));
    sim.Step();
    EXPECT_EQ(host.trace.back(), "outer done");
}

TEST_F(RoutineTest, StopAndStopAllEndRoutines) {
    RoutineHandle a = host.StartRoutine(host.Forever());
    RoutineHandle b = host.StartRoutine(host.Forever());
    EXPECT_TRUE(a.IsRunning());
    a.Stop();
    EXPECT_FALSE(a.IsRunning());
    EXPECT_TRUE(b.IsRunning());
    host.StopAllRoutines();
    EXPECT_FALSE(b.IsRunning());
    host.trace.clear();
    sim.Step(2);
    EXPECT_TRUE(host.trace.empty());
}

TEST_F(RoutineTest, RoutineStoppingItselfEndsAtItsNextWait) {
    RoutineHandle h;
    h = host.StartRoutine(host.StopsItself(&h));
    sim.Step(3);
    EXPECT_EQ(host.trace, std::vector<std::string>{"after self stop"});
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineTest, AwaitingAHandleResumesInTheFrameTheOtherEnds) {
    RoutineHandle other = host.StartRoutine(host.WaitSeconds(0.1f));  // ends at frame +6
    uint64_t start = Time::frameCount;
    host.StartRoutine(host.WaitsFor(other));
    sim.Step(8);
    EXPECT_EQ(host.resumedFrame, start + 6);
    EXPECT_EQ(host.trace, (std::vector<std::string>{"seconds done", "other ended"}));
}

TEST_F(RoutineTest, RoutinesEndWhenTheHostOrAnAncestorIsDeactivatedOrDestroyed) {
    enum class End { DeactivateSelf, DeactivateParent, Destroy };
    for (End end : {End::DeactivateSelf, End::DeactivateParent, End::Destroy}) {
        Node* parent = sim.root().CreateChild("parent");
        Node* child = parent->CreateChild("child");
        Host& h = child->Add<Host>();
        RoutineHandle r = h.StartRoutine(h.Forever());
        sim.Step();
        if (end == End::DeactivateSelf) child->SetActive(false);
        if (end == End::DeactivateParent) parent->SetActive(false);
        if (end == End::Destroy) parent->Destroy();
        sim.Step();
        EXPECT_FALSE(r.IsRunning()) << static_cast<int>(end);
    }
}

TEST_F(RoutineTest, StartingOnAnInactiveHostDoesNothingAndLogs) {
    Log::ClearHistory();
    host.node().SetActive(false);
    RoutineHandle r = host.StartRoutine(host.Forever());
    EXPECT_FALSE(r.IsRunning());
    EXPECT_TRUE(host.trace.empty());
    EXPECT_TRUE(Log::Contains("is inactive"));
}

TEST_F(RoutineTest, AnExceptionEndsOnlyThatRoutineAndIsLoggedAtErrorLevel) {
    Log::ClearHistory();
    RoutineHandle bad = host.StartRoutine(host.Throws());
    RoutineHandle good = host.StartRoutine(host.Forever());
    sim.Step(2);
    EXPECT_FALSE(bad.IsRunning());
    EXPECT_TRUE(good.IsRunning());
    bool logged = false;
    for (auto& line : Log::History()) logged |= line.level == Log::Level::Error && line.text.find("boom") != std::string::npos;
    EXPECT_TRUE(logged);
}
