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
TEST(SdkStartTest, TheStartedSdkReportsItsActiveTimeToTheConfiguredHostWithItsCredentials) {
    engine::SettingsStore::OpenInMemory();
    sandbox::Server server{{"acc-start", "tok-start"}};
    std::string error;
    ASSERT_TRUE(server.Start(0, &error)) << error;
    std::optional<SdkConfig> config = SdkConfig::Load("", &error);
    ASSERT_TRUE(config) << error;
    const std::string& base = server.BaseUrl();
    config->m_hosts = {base, base, base, base, base, base + "/evNN", "acc-start", "tok-start"};
    SdkConfig::Set(*config);

    engine::testing::Sim sim{{.dt = 1.f / 64}};
    RegisterPelmarCenterTemplate();
    PelmarCenter::Create({});
    httplib::Client admin("127.0.0.1", server.port());
    nlohmann::json log = nlohmann::json::array();
    for (int frame = 0; frame < 20 * 64 && log.empty(); ++frame) {
        engine::HttpClient::WaitForActivity(5);
        sim.Step();
        auto res = admin.Get("/_admin/requests?path=/api/session");
        if (res) log = nlohmann::json::parse(res->body);
    }
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0]["status"], 200);  // the credentials were accepted
    nlohmann::json fields = log[0]["fields"];
    EXPECT_EQ(fields[0], nlohmann::json({"Bundle", "com.busgarage.game"}));
    EXPECT_NE(std::find(fields.begin(), fields.end(), nlohmann::json({"TimerSec", "13"})), fields.end()) << fields;
    engine::HttpClient::Shutdown();
}

}  // namespace
}  // namespace pelmar
