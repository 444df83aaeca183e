#include "engine/net/HttpClient.h"
#include "engine/storage/SettingsStore.h"
#include "engine/testing/Sim.h"
#include "sandbox/Server.h"
#include "sdk/host/PelmarCenter.h"
#include "sdk/host/PelmarCenterTemplate.h"
#include "sdk/host/SdkConfig.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>

namespace pelmar {
namespace {

// The SDK as the game starts it, pointed at the sandbox the way the embedded default does.
class SdkStartTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SettingsStore::OpenInMemory();
        std::string error;
        ASSERT_TRUE(server.Start(0, &error)) << error;
        std::optional<SdkConfig> config = SdkConfig::Load("", &error);
        ASSERT_TRUE(config) << error;
        const std::string& base = server.BaseUrl();
        config->m_hosts = {base, base, base, base, base, base + "/evNN", "acc-start", "tok-start"};
        SdkConfig::Set(*config);
        RegisterPelmarCenterTemplate();
        PelmarCenter::Create({});
    }
    void TearDown() override { engine::HttpClient::Shutdown(); }

    // The session reports that have arrived after stepping until one has, or for `seconds`.
    nlohmann::json SessionsWithin(float seconds) {
        httplib::Client admin("127.0.0.1", server.port());
        nlohmann::json log = nlohmann::json::array();
        for (int frame = 0; frame < seconds * 64 && log.empty(); ++frame) {
            engine::HttpClient::WaitForActivity(5);
            sim.Step();
            auto res = admin.Get("/_admin/requests?path=/api/session");
            if (res) log = nlohmann::json::parse(res->body);
        }
        return log;
    }
    static bool Has(const nlohmann::json& entry, const char* name, const char* value) {
        const nlohmann::json& fields = entry["fields"];
        return std::find(fields.begin(), fields.end(), nlohmann::json({name, value})) != fields.end();
    }

    sandbox::Server server{{"acc-start", "tok-start"}};
    engine::testing::Sim sim{{.dt = 1.f / 64}};
};

TEST_F(SdkStartTest, TheStartedSdkReportsItsActiveTimeToTheConfiguredHostWithItsCredentials) {
    nlohmann::json log = SessionsWithin(20);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0]["status"], 200);  // the credentials were accepted
    EXPECT_EQ(log[0]["fields"][0], nlohmann::json({"Bundle", "com.busgarage.game"}));
    EXPECT_TRUE(Has(log[0], "TimerSec", "13")) << log[0]["fields"];
}

TEST_F(SdkStartTest, QuittingReportsEveryActiveSecond) {
    sim.RunFor(5.5f);
    PelmarCenter::_this()->AppQuit();
    nlohmann::json log = SessionsWithin(1);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_TRUE(Has(log[0], "TimerSec", "5")) << log[0]["fields"];
}

}  // namespace
}  // namespace pelmar
