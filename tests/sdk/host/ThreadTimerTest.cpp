#include "engine/core/Log.h"
#include "engine/routine/Awaitables.h"
#include "engine/scene/Behaviour.h"
#include "engine/testing/Sim.h"
#include "sdk/host/PelmarCenter.h"
#include "sdk/host/PelmarCenterTemplate.h"
#include "sdk/host/ThreadTimer.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace pelmar {
namespace {

engine::Routine IEForever() {
    for (;;) co_await engine::NextFrame();
}

// Frames of 0.25 s are exact: the sum reaches 1 s after 4 frames, but a second is counted only
// once it is past 1 s, so second n is counted in frame 4n + 1.
class ThreadTimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::ClearHistory();
        RegisterPelmarCenterTemplate();
        PelmarCenter::Create({});
        ThreadTimer::SetSendSessionTime([this](int t) { reports.emplace_back(t, timer().m_activeTimeSecond); });
        ThreadTimer::SetOnTimerFinish([this] { finishedAt.push_back(timer().m_activeTimeSecond); });
        ThreadTimer::Create();
        ASSERT_NE(ThreadTimer::_this(), nullptr);
    }
    void TearDown() override {
        ThreadTimer::Destroy();
        ThreadTimer::SetSendSessionTime({});
        ThreadTimer::SetOnTimerFinish({});
    }
    ThreadTimer& timer() { return *static_cast<ThreadTimer*>(ThreadTimer::_this()); }
    void StepSeconds(int seconds) { sim.Step(4 * seconds); }  // after the first counted second

    engine::testing::Sim sim{{.dt = 0.25f}};
    std::vector<std::pair<int, int>> reports;  // (reported seconds, active seconds when sent)
    std::vector<int> finishedAt;               // active seconds when a countdown ended
};

TEST_F(ThreadTimerTest, StartsWithItsDefaults) {
    const ThreadTimer& t = timer();
    EXPECT_EQ(t._timeSecOne, 0.f);
    EXPECT_EQ(t.m_activeTimeSecond, 0);
    EXPECT_EQ(t.m_sessionTime, 0);
    EXPECT_EQ(t.m_sessionSendPeriod, 13);
    EXPECT_FALSE(t.m_isBannerActive);
    EXPECT_FALSE(t.m_isBannerShow);
    EXPECT_EQ(t.m_bannerTime, -1);
    EXPECT_TRUE(t.m_isRun);
    EXPECT_FALSE(t.m_isAppPause);
}

TEST_F(ThreadTimerTest, ASecondCountsOnceTheFrameTimeIsPastOneSecond) {
    sim.Step(4);
    EXPECT_EQ(timer().m_activeTimeSecond, 0);  // exactly 1 s is not yet past it
    sim.Step(1);
    EXPECT_EQ(timer().m_activeTimeSecond, 1);
    EXPECT_FLOAT_EQ(timer()._timeSecOne, 0.25f);
    StepSeconds(9);
    EXPECT_EQ(timer().m_activeTimeSecond, 10);
}

TEST_F(ThreadTimerTest, ACreateWithATimerRunningKeepsIt) {
    IThreadTimer* first = ThreadTimer::_this();
    sim.Step(5);
    ThreadTimer::Create();
    EXPECT_EQ(ThreadTimer::_this(), first);
    EXPECT_EQ(timer().m_activeTimeSecond, 1);
}

TEST(ThreadTimerNoHostTest, CreateWithoutTheSdkHostDoesNothing) {
    engine::testing::Sim sim;
    engine::Log::ClearHistory();
    ThreadTimer::Create();
    EXPECT_EQ(ThreadTimer::_this(), nullptr);
    EXPECT_TRUE(engine::Log::Contains("ThreadTimer: Create: the SDK host does not exist"));
}

TEST_F(ThreadTimerTest, PausedTimeAndBannerDoNotCount) {
    sim.Step(5);
    timer().StartingTimerBanner(2);
    timer().OnAppPause(true);
    sim.Step(40);
    EXPECT_EQ(timer().m_activeTimeSecond, 1);
    EXPECT_EQ(timer().m_bannerTime, 2);
    EXPECT_FLOAT_EQ(timer()._timeSecOne, 0.25f);
    timer().OnAppPause(false);
    StepSeconds(1);
    EXPECT_EQ(timer().m_activeTimeSecond, 2);
    EXPECT_EQ(timer().m_bannerTime, 1);
}

TEST_F(ThreadTimerTest, SessionReportsCarryWholePeriods) {
    sim.Step(1);
    StepSeconds(39);
    EXPECT_EQ(reports, (std::vector<std::pair<int, int>>{{13, 13}, {26, 26}, {39, 39}}));
}

TEST_F(ThreadTimerTest, AChangedPeriodCountsFromTheLastReport) {
    sim.Step(1);
    StepSeconds(13);
    ASSERT_EQ(reports, (std::vector<std::pair<int, int>>{{13, 13}}));
    timer().SetSessionPeriod(30);
    StepSeconds(29);
    EXPECT_EQ(reports.size(), 1u);
    StepSeconds(1);
    EXPECT_EQ(reports.back(), std::make_pair(43, 43));
}

TEST_F(ThreadTimerTest, ActiveTimeCanBeAddedTo) {
    EXPECT_EQ(timer().GetActiveTimeInSecond(0), 0);
    EXPECT_EQ(timer().GetActiveTimeInSecond(5), 5);
    EXPECT_EQ(timer().m_activeTimeSecond, 5);
}

TEST_F(ThreadTimerTest, BannerCountdownRunsWhileShownAndEndsInRotation) {
    EXPECT_TRUE(timer().StartingTimerBanner(3));
    EXPECT_TRUE(timer().m_isBannerActive);
    EXPECT_TRUE(timer().m_isBannerShow);
    EXPECT_FALSE(timer().StartingTimerBanner(30));  // one is running: only shown again
    EXPECT_EQ(timer().m_bannerTime, 3);

    sim.Step(5);  // 1 s
    EXPECT_EQ(timer().m_bannerTime, 2);
    timer().BannerSetHide();
    StepSeconds(5);
    EXPECT_EQ(timer().m_bannerTime, 2);  // waits while hidden
    EXPECT_FALSE(timer().StartingTimerBanner(30));
    StepSeconds(1);
    EXPECT_TRUE(finishedAt.empty());
    StepSeconds(1);
    EXPECT_EQ(finishedAt, std::vector{8});
    EXPECT_FALSE(timer().m_isBannerActive);
    EXPECT_FALSE(timer().m_isBannerShow);
    EXPECT_EQ(timer().m_bannerTime, -1);

    StepSeconds(5);
    EXPECT_EQ(finishedAt.size(), 1u);
    EXPECT_TRUE(timer().StartingTimerBanner(2));  // the next banner starts a new countdown
}

TEST_F(ThreadTimerTest, FinishEndsTheCountdownAtTheNextSecond) {
    timer().StartingTimerBanner(30);
    sim.Step(2);
    timer().FinishTimerBanner();
    EXPECT_EQ(timer().m_bannerTime, 0);
    sim.Step(2);
    EXPECT_TRUE(finishedAt.empty());
    sim.Step(1);
    EXPECT_EQ(finishedAt, std::vector{1});
    EXPECT_EQ(timer().m_bannerTime, -1);
}

TEST_F(ThreadTimerTest, StopEndsTheCountingAndEveryRoutineOfTheHost) {
    engine::Behaviour& host = PelmarCenter::_this()->_host();
    engine::RoutineHandle other = host.StartRoutine(IEForever());
    sim.Step(5);
    timer().Stop();
    EXPECT_FALSE(timer().m_isRun);
    EXPECT_FALSE(other.IsRunning());
    EXPECT_FALSE(host.HasRunningRoutines());
    StepSeconds(5);
    EXPECT_EQ(timer().m_activeTimeSecond, 1);
}

// A 2.5 s frame counts one second; the rest is carried.
TEST(ThreadTimerLongFrameTest, ALongFrameCountsOneSecond) {
    engine::testing::Sim sim{{.dt = 2.5f}};
    RegisterPelmarCenterTemplate();
    PelmarCenter::Create({});
    ThreadTimer::Create();
    auto& timer = *static_cast<ThreadTimer*>(ThreadTimer::_this());
    sim.Step(1);
    EXPECT_EQ(timer.m_activeTimeSecond, 1);
    EXPECT_FLOAT_EQ(timer._timeSecOne, 1.5f);
    sim.Step(1);
    EXPECT_EQ(timer.m_activeTimeSecond, 2);
    EXPECT_FLOAT_EQ(timer._timeSecOne, 3.f);
    ThreadTimer::Destroy();
}

}  // namespace
}  // namespace pelmar
