#pragma once
#include "engine/net/HttpClient.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Node.h"
#include "engine/storage/SettingsStore.h"
#include "engine/testing/Sim.h"
#include "sdk/host/DevInfo.h"
#include "sdk/host/SdkConfig.h"
#include "sdk/host/dbLocal.h"
#include "sdk/net/NetRequest.h"
#include "sdk/net/records/TRate.h"
#include "tests/support/SandboxSim.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace pelmar::testing {

// The SDK's requests as the start creates them, against the sandbox on a loopback port: an
// in-memory store, a device that has its client data, and every host at the sandbox.
class RequestSandbox : public testsupport::SandboxSim {
protected:
    RequestSandbox() : SandboxSim(kAccount, kToken) {}
    using Fields = std::vector<std::pair<std::string, std::string>>;
    static constexpr const char* kAccount = "acc-9";
    static constexpr const char* kToken = "tok-request-1";

    void SetUp() override {
        engine::SettingsStore::OpenInMemory();
        dbLocal::Create();
        DevInfo::Create("com.pelmar.bus", EStoreType::_HUAWEI);
        DevInfo::_thisW()->OnCreate(1, "client-1", "14", "27");
        TRate::_QID = -1;
        StartServer();
        Configure(false, EContentRating::_CHILDREN);
        host = &sim.root().CreateChild("SdkHost")->Add<engine::Behaviour>();
        NetRequest::Create(*host, NetInfo::AuthToken());
        net = static_cast<NetRequest*>(NetRequest::_this());
    }
    void TearDown() override {
        NetRequest::Destroy();
        engine::HttpClient::Shutdown();
        DevInfo::Destroy();
        dbLocal::Destroy();
    }

    void Configure(bool isTesting, EContentRating rating) {
        const std::string& base = server.BaseUrl();
        SdkConfig config;
        config.m_hosts = {base, base, base, base, base, base + "/evNN", kAccount, kToken};
        config.m_isTesting = isTesting;
        config.me_contentRating = rating;
        SdkConfig::Set(config);
    }

    // The form fields of the only request to `path`, once it has arrived.
    Fields FieldsOf(const std::string& path) {
        EXPECT_TRUE(StepUntil([&] { return !Requests(path).empty(); }, 5)) << path;
        nlohmann::json log = Requests(path);
        Fields fields;
        if (log.size() != 1) {
            ADD_FAILURE() << log.size() << " requests to " << path;
            return fields;
        }
        for (const auto& f : log[0]["fields"]) fields.emplace_back(f[0], f[1]);
        return fields;
    }
    // The value of "T" (a whole number of microseconds) is checked and then written as "<T>".
    static Fields WithoutTime(Fields fields) {
        for (auto& [name, value] : fields)
            if (name == "T") {
                EXPECT_FALSE(value.empty());
                EXPECT_EQ(value.find_first_not_of("0123456789"), std::string::npos) << value;
                value = "<T>";
            }
        return fields;
    }

    IDevInfo& dev() { return *DevInfo::_this(); }

    engine::Behaviour* host = nullptr;
    NetRequest* net = nullptr;
};

}  // namespace pelmar::testing
