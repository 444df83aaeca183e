#include "tests/sdk/net/NetSandbox.h"

namespace pelmar::testing {
namespace {

using Commands::E;
using nlohmann::json;

class NetBaseQueueTest : public NetSandbox {
protected:
    NetInfo Event(E command, int ruleId = 0) { return Request(command, {{"RuleId", std::to_string(ruleId)}}); }

    // Notes the game time whenever a request of the transport has gone out since the last look.
    void Watch() {
        if (engine::HttpClient::InFlight() > m_inFlight) m_starts.push_back(engine::Time::time);
        m_inFlight = engine::HttpClient::InFlight();
    }
    bool StepUntilLogged(const std::string& path, size_t count, float timeoutSeconds) {
        return StepUntil(
            [&] {
                Watch();
                return Requests(path).size() >= count;
            },
            timeoutSeconds);
    }

    std::vector<double> m_starts;
    size_t m_inFlight = 0;
};

TEST_F(NetBaseQueueTest, FailingHeadIsRetriedEvery8point9SecondsAndTheNextWaitsBehindIt) {
    Fault({{"kind", "status"}, {"status", 500}, {"path", "/api/ETClick"}, {"count", 3}});
    net.Send(Event(E::_EVENT_CLICK));
    Watch();
    Step();
    net.Send(Event(E::_EVENT_ON_LOADED));
    EXPECT_EQ(net.QueueCount(), 2u);

    // Each retry leaves 8.9 s after the failure came back (a loopback reply takes a frame or two).
    ASSERT_TRUE(StepUntilLogged("/api/ETClick", 4, 40));
    ASSERT_EQ(m_starts.size(), 4u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_GE(m_starts[i + 1] - m_starts[i], NetBase::kRetryDelay) << i;
        EXPECT_LE(m_starts[i + 1] - m_starts[i], NetBase::kRetryDelay + 0.5) << i;
    }
    EXPECT_EQ(Requests("/api/ETAdLoaded").size(), 0u);

    // The load event leaves as soon as the click has been accepted.
    ASSERT_TRUE(StepUntilLogged("/api/ETAdLoaded", 1, 0.5f));
    std::vector<std::string> expected{"/api/ETClick", "/api/ETClick", "/api/ETClick", "/api/ETClick", "/api/ETAdLoaded"};
    EXPECT_EQ(Paths(), expected);
    json log = Requests();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(log[i]["status"], 500);
    EXPECT_EQ(log[3]["status"], 200);
    ASSERT_TRUE(StepUntil([&] { return net.QueueCount() == 0; }, 1));
}

TEST_F(NetBaseQueueTest, SessionReportGoesOutWhileAQueuedEventIsInFlight) {
    Fault({{"kind", "delay"}, {"ms", 300}, {"path", "/api/ETClick"}});
    net.Send(Event(E::_EVENT_CLICK));
    Step();
    net.Send(Request(E::_SESSION_TIME, {{"TimerSec", "30"}}));
    EXPECT_EQ(engine::HttpClient::InFlight(), 2u);
    ASSERT_TRUE(StepUntil([&] { return engine::HttpClient::InFlight() == 1; }, 5));
    EXPECT_EQ(Requests("/api/session").size(), 1u);  // answered while the click still waits
    ASSERT_TRUE(StepUntil([&] { return Requests("/api/ETClick").size() == 1; }, 5));
}

TEST_F(NetBaseQueueTest, QueuedEventWaitsForTheSessionReportInFlight) {
    Fault({{"kind", "delay"}, {"ms", 200}, {"path", "/api/session"}});
    net.Send(Request(E::_SESSION_TIME, {{"TimerSec", "30"}}));
    Step();
    net.Send(Event(E::_EVENT_SHOWING));
    EXPECT_EQ(engine::HttpClient::InFlight(), 1u);
    EXPECT_EQ(net.QueueCount(), 1u);
    ASSERT_TRUE(StepUntil([&] { return Requests("/api/ETShow").size() == 1; }, 5));
    std::vector<std::string> expected{"/api/session", "/api/ETShow"};
    EXPECT_EQ(Paths(), expected);
}

TEST_F(NetBaseQueueTest, AfterAFailedSessionReportTheQueueWaitsForItsNextSend) {
    Fault({{"kind", "status"}, {"status", 500}, {"path", "/api/session"}});
    net.Send(Request(E::_SESSION_TIME, {{"TimerSec", "30"}}));
    Step();
    net.Send(Event(E::_EVENT_SHOWING, 1));
    RunFor(10);
    EXPECT_EQ(Paths(), std::vector<std::string>{"/api/session"});  // the failed report is not retried

    net.Send(Event(E::_EVENT_CLICK, 2));
    ASSERT_TRUE(StepUntil([&] { return Requests("/api/ETClick").size() == 1; }, 5));
    std::vector<std::string> expected{"/api/session", "/api/ETShow", "/api/ETClick"};
    EXPECT_EQ(Paths(), expected);
}

TEST_F(NetBaseQueueTest, The234thWaitingRequestIsDropped) {
    Fault({{"kind", "status"}, {"status", 500}, {"path", "/api/ETClick"}, {"count", -1}});
    for (int i = 0; i < 234; ++i) net.Send(Event(E::_EVENT_CLICK, i));
    EXPECT_EQ(net.QueueCount(), NetBase::kQueueMax);
    ASSERT_TRUE(StepUntil([&] { return Requests("/api/ETClick").size() == 1; }, 5));

    ResetServer();  // the server takes everything from the next retry on
    ASSERT_TRUE(StepUntil([&] { return net.QueueCount() == 0; }, 60));
    json log = Requests("/api/ETClick");
    ASSERT_EQ(log.size(), NetBase::kQueueMax);
    for (size_t i = 0; i < log.size(); ++i) {
        ASSERT_EQ(log[i]["status"], 200);
        ASSERT_EQ(log[i]["fields"][0][1], std::to_string(i)) << "sent in the order they came";
    }
}

TEST_F(NetBaseQueueTest, CrashReportsAreQueuedWithoutTheApiPrefix) {
    net.Send(Request(E::_CRASH_REPORT, {{"Details", "U_SDK: A: B: ???"}}));
    ASSERT_TRUE(StepUntil([&] { return net.QueueCount() == 0; }, 5));
    EXPECT_EQ(Paths(), std::vector<std::string>{"/report"});
}

}  // namespace
}  // namespace pelmar::testing
