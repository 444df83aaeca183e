#include "sdk/host/SdkConfig.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

namespace pelmar {
namespace {

TEST(SdkConfigTest, TheShippedResourceCarriesTheAppValuesAndNoToken) {
    unsetenv("PELMAR_TOKEN");
    std::string error;
    std::optional<SdkConfig> config = SdkConfig::Load("", &error);
    ASSERT_TRUE(config) << error;
    EXPECT_EQ(config->m_hosts.accountId, "bus-garage");
    EXPECT_EQ(config->m_hosts.token, "");
    EXPECT_EQ(config->me_contentRating, EContentRating::_CHILDREN);
    EXPECT_TRUE(config->m_bannerIsUse && config->m_interstitialIsUse && config->m_rewardIsUse);
    EXPECT_EQ(config->m_adUnitsAndroid.m_admobAds.m_AppId, "admob-app-busgarage");
    EXPECT_EQ(config->m_eventsUID, "bus-garage-analytics");
}

TEST(SdkConfigTest, AFileOverlaysTheResourceAndTheEnvironmentGivesAMissingToken) {
    std::filesystem::path file = std::filesystem::temp_directory_path() / "sdkconfig-test.json";
    std::ofstream(file) << R"({"hosts": {"ruvex": "https://r.test", "events": "https://evNN.test"},
                               "m_pelmarAdsAccountId": "acc-2", "me_contentRating": 2})";
    setenv("PELMAR_TOKEN", "from-env", 1);
    std::string error;
    std::optional<SdkConfig> config = SdkConfig::Load(file.string(), &error);
    unsetenv("PELMAR_TOKEN");
    std::filesystem::remove(file);
    ASSERT_TRUE(config) << error;
    EXPECT_EQ(config->m_hosts.ruvexHost, "https://r.test");
    EXPECT_EQ(config->m_hosts.eventsHost, "https://evNN.test");
    EXPECT_EQ(config->m_hosts.sessionHost, "");
    EXPECT_EQ(config->m_hosts.accountId, "acc-2");
    EXPECT_EQ(config->m_hosts.token, "from-env");
    EXPECT_EQ(config->me_contentRating, EContentRating::_ADULT);
    EXPECT_TRUE(config->m_bannerIsUse);  // kept from the resource

    std::optional<SdkConfig> own = SdkConfig::FromText(R"({"m_pelmarAdsToken": "own"})", *config, &error);
    ASSERT_TRUE(own);
    EXPECT_EQ(own->m_hosts.token, "own");
}

TEST(SdkConfigTest, AnUnreadableConfigurationIsRefusedWhole) {
    SdkConfig base;
    base.m_hosts.accountId = "kept";
    for (const char* text : {"", "[1]", "{\"m_isTesting\": 1}", "{\"me_storeType\": 4}", "{\"hosts\": \"x\"}",
                             "{\"m_backgroungColor\": [1, 1]}", "{\"m_pelmarAdsAccountId\": 5}",
                             "{\"m_interstitialPeriodShow\": 4294967326}",
                             "{\"m_interstitialPeriodShow\": 18446744073709551615}", "{\"m_interstitialPeriodShow\": 1.5}"}) {
        std::string error;
        EXPECT_FALSE(SdkConfig::FromText(text, base, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
    std::string error;
    EXPECT_FALSE(SdkConfig::Load("/nonexistent/sdk.json", &error));
    EXPECT_NE(error.find("cannot be read"), std::string::npos);
}

}  // namespace
}  // namespace pelmar
