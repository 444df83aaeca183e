#include "engine/core/Log.h"
#include "engine/input/Screen.h"
#include "engine/os/Os.h"
#include "engine/storage/SettingsStore.h"
#include "engine/testing/Sim.h"
#include "sdk/host/DevInfo.h"
#include "sdk/host/dbLocal.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace pelmar {
namespace {

using engine::Language;

class DevInfoTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::ClearHistory();
        dbLocal::Create();
        DevInfo::SetCrashError([this](const std::string& c, const std::string& m, const std::string& code,
                                      const std::string& message) { crashes.push_back(c + "|" + m + "|" + code + "|" + message); });
        DevInfo::Create("com.example.bus", EStoreType::_AMAZON);
    }
    void TearDown() override {
        DevInfo::Destroy();
        DevInfo::SetCrashError({});
        dbLocal::Destroy();
    }
    IDevInfo& info() { return *DevInfo::_this(); }
    IDevInfoW& plugin() { return *DevInfo::_thisW(); }

    engine::testing::Sim sim{{.width = 800, .height = 1200}};
    std::vector<std::string> crashes;
};

TEST_F(DevInfoTest, CreationSetsPackageAndStoreNumberAndKeepsTheDefaults) {
    EXPECT_EQ(info()._PACKAGE_NAME(), "com.example.bus");
    EXPECT_EQ(info()._STORE_TYPE(), "3");
    EXPECT_EQ(info()._GENDER(), "O");
    EXPECT_EQ(info()._YOB(), 0);
    EXPECT_EQ(info()._CLIENT_TYPE(), 0);
    EXPECT_EQ(info()._CLIENT_ID(), "");
    EXPECT_EQ(info()._OPERATING_SYSTEM_VERSION(), "-987");
    EXPECT_EQ(info()._BUNDLE_CODE(), "");
}

TEST_F(DevInfoTest, ASecondCreateChangesNothing) {
    IDevInfo* first = DevInfo::_this();
    DevInfo::Create("other", EStoreType::_HUAWEI);
    EXPECT_EQ(DevInfo::_this(), first);
    EXPECT_EQ(info()._PACKAGE_NAME(), "com.example.bus");
    EXPECT_EQ(info()._STORE_TYPE(), "3");
}

TEST_F(DevInfoTest, AReportedClientIdIsStoredAndUsed) {
    plugin().OnCreate(2, "gaid-1", "14", "77");
    EXPECT_EQ(info()._CLIENT_ID(), "gaid-1");
    EXPECT_EQ(dbLocal::_this()->_clientID(), "gaid-1");
    EXPECT_EQ(info()._CLIENT_TYPE(), 2);
    EXPECT_EQ(info()._OPERATING_SYSTEM_VERSION(), "14");
    EXPECT_EQ(info()._BUNDLE_CODE(), "77");
    EXPECT_TRUE(crashes.empty());
}

TEST_F(DevInfoTest, AnEmptyClientIdFallsBackToTheStoredOne) {
    dbLocal::_this()->_clientID("stored-id");
    plugin().OnCreate(1, "", "13", "5");
    EXPECT_EQ(info()._CLIENT_ID(), "stored-id");
    EXPECT_EQ(info()._CLIENT_TYPE(), 1);
    EXPECT_TRUE(crashes.empty());
}

TEST_F(DevInfoTest, AnEmptyClientIdWithNoneStoredIsACrashErrorAndTheRestIsStillSet) {
    plugin().OnCreate(1, "", "13", "5");
    EXPECT_EQ(info()._CLIENT_ID(), "");
    EXPECT_EQ(crashes, std::vector<std::string>{"DevInfo|OnCreate|401|_clientId.Length = 0"});
    EXPECT_TRUE(engine::Log::Contains("DevInfo: OnCreate: 401: _clientId.Length = 0"));
    EXPECT_EQ(info()._CLIENT_TYPE(), 1);
    EXPECT_EQ(info()._OPERATING_SYSTEM_VERSION(), "13");
    EXPECT_EQ(info()._BUNDLE_CODE(), "5");
}

TEST_F(DevInfoTest, ScreenAndDeviceAreReadAtEachCall) {
    EXPECT_EQ(info()._SCREEN_WIDTH(), 800);
    EXPECT_EQ(info()._SCREEN_HEIGHT(), 1200);
    EXPECT_EQ(info()._SCREEN_ORIENTATION(), 1);
    engine::Screen::SetSize(1280, 720);
    EXPECT_EQ(info()._SCREEN_WIDTH(), 1280);
    EXPECT_EQ(info()._SCREEN_ORIENTATION(), 3);
    EXPECT_EQ(info()._MAKE(), engine::Os::DeviceMake());
    EXPECT_EQ(info()._MODEL(), engine::Os::DeviceModel());
    EXPECT_FALSE(info()._MAKE().empty());
}

// Restores one environment variable when it goes out of scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name)) m_old = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() { m_old ? (void)setenv(m_name, m_old->c_str(), 1) : (void)unsetenv(m_name); }

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

TEST_F(DevInfoTest, DeviceLanguageFollowsTheSystemLocale) {
    struct Case {
        const char* locale;
        const char* code;
    };
    for (const Case& c : {Case{"ru_RU.UTF-8", "RU"}, Case{"zh_TW", "ZH"}, Case{"C", "EN"}, Case{"uk_UA", "UA"}}) {
        ScopedEnv env("LC_ALL", c.locale);
        EXPECT_EQ(info()._DEVICE_LANGUAGE(), c.code) << c.locale;
    }
}

TEST(DevInfoLanguageTest, EveryLanguageHasItsCode) {
    const char* const codes[] = {
        "AF", "AR", "EN", "BE", "BG", "EN", "EN", "CZ", "DK", "NL",  // Afrikaans .. Dutch
        "EN", "EE", "EN", "FI", "FR", "DE", "GR", "HE", "HU", "EN",  // English .. Icelandic
        "ID", "IT", "JP", "KO", "LV", "EN", "NO", "PL", "PT", "RO",  // Indonesian .. Romanian
        "RU", "HR", "SK", "SL", "ES", "SV", "TH", "TR", "UA", "VI",  // Russian .. Vietnamese
        "ZH", "ZH", "EN", "EN",                                      // Chinese (simplified, traditional), Hindi, Unknown
    };
    for (int i = 0; i <= static_cast<int>(Language::Unknown); ++i) {
        auto language = static_cast<Language>(i);
        EXPECT_STREQ(DevInfo::GetLanguageCode(language), codes[i]) << engine::LanguageName(language);
    }
    EXPECT_STREQ(DevInfo::GetLanguageCode(static_cast<Language>(99)), "EN");
}

}  // namespace
}  // namespace pelmar
