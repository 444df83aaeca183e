#include "engine/core/Log.h"
#include "engine/os/Os.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <thread>

using namespace engine;
namespace fs = std::filesystem;

namespace {

class OsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Os::Reset();
        Log::ClearHistory();
    }
    void TearDown() override { Os::Reset(); }
};

// Sets environment variables for one test and puts the old values back.
class Env {
public:
    void Set(const char* name, const char* value) {
        if (!m_old.contains(name)) {
            const char* old = std::getenv(name);
            m_old[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~Env() {
        for (auto& [name, value] : m_old) {
            if (value) setenv(name.c_str(), value->c_str(), 1);
            else unsetenv(name.c_str());
        }
    }

private:
    std::map<std::string, std::optional<std::string>> m_old;
};

}  // namespace

TEST_F(OsTest, OnlyWebStoreAndMailAddressesAreHandedToTheOpener) {
    std::vector<std::string> handed;
    Os::SetUrlOpener([&handed](const std::string& url) { handed.push_back(url); });
    struct Case {
        std::string url;
        bool opened;
    };
    const Case cases[] = {
        {"https://example.com/googlePlay/com.busgarage.game", true},
        {"http://example.com/terms", true},
        {"HTTPS://Example.com/policy", true},
        {"market://details?id=com.busgarage.game", true},
        {"Market://search?q=pub:Dev", true},
        {"mailto:support@example.com", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"intent://x#Intent;end", false},
        {"ftp://example.com/", false},
        {"/terms", false},
        {"example.com", false},
        {"https:", false},
        {"", false},
        {"https://example.com/\n--help", false},
        {std::string("https://example.com/\0x", 21), false},
        {"https://example.com/\x7f", false},
    };
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        Log::ClearHistory();
        EXPECT_EQ(Os::OpenUrl(c.url), c.opened);
        EXPECT_EQ(Log::Contains("Os.OpenUrl: refused"), !c.opened);
        if (c.opened) expected.push_back(c.url);
    }
    EXPECT_EQ(handed, expected);
    EXPECT_EQ(Os::OpenedUrls(), expected);
}

TEST_F(OsTest, TheDesktopOpenerGetsTheAddressAsOneArgumentWithoutAShell) {
    char pattern[] = "/tmp/os-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string dir = pattern;
    const std::string out = dir + "/args";
    {
        std::ofstream script(dir + "/xdg-open");
        script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << out << ".tmp' && /bin/mv '" << out << ".tmp' '" << out
               << "'\n";
    }
    fs::permissions(dir + "/xdg-open", fs::perms::owner_all);
    Env env;
    env.Set("PATH", dir.c_str());

    const std::string url = "https://example.com/?q=$(touch " + dir + "/pwned);echo `id` 'x' \"y\"&z=1";
    ASSERT_TRUE(Os::OpenUrl(url));
    // The opener runs on its own; wait (bounded) for the file it writes.
    for (int i = 0; i < 500 && !fs::exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(out);
    std::stringstream args;
    args << in.rdbuf();
    EXPECT_EQ(args.str(), "1\n" + url + "\n");
    EXPECT_FALSE(fs::exists(dir + "/pwned"));

    env.Set("PATH", (dir + "/nothing-here").c_str());
    EXPECT_FALSE(Os::OpenUrl("https://example.com/"));
    EXPECT_TRUE(Log::Contains("Os.OpenUrl: cannot start xdg-open"));
    EXPECT_EQ(Os::OpenedUrls(), std::vector<std::string>{url});
    fs::remove_all(dir);
}

TEST_F(OsTest, SystemLanguageComesFromTheFirstLocaleVariableSet) {
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        Language expected;
    };
    const Case cases[] = {
        {nullptr, nullptr, "ru_RU.UTF-8", Language::Russian},
        {"de_DE.UTF-8", "fr_FR", "ru_RU", Language::German},
        {"", "pt_BR", "ru_RU", Language::Portuguese},
        {nullptr, nullptr, "en_US", Language::English},
        {nullptr, nullptr, "zh_CN.UTF-8", Language::ChineseSimplified},
        {nullptr, nullptr, "zh_TW.Big5", Language::ChineseTraditional},
        {nullptr, nullptr, "zh-Hant-HK", Language::ChineseTraditional},
        {nullptr, nullptr, "zh", Language::Chinese},
        {nullptr, nullptr, "nb_NO.UTF-8", Language::Norwegian},
        {nullptr, nullptr, "sr_RS@latin", Language::SerboCroatian},
        {nullptr, nullptr, "he_IL", Language::Hebrew},
        {nullptr, nullptr, "C", Language::Unknown},
        {nullptr, nullptr, "POSIX", Language::Unknown},
        {nullptr, nullptr, "xx_YY", Language::Unknown},
        {nullptr, nullptr, nullptr, Language::Unknown},
    };
    Env env;
    for (const Case& c : cases) {
        env.Set("LC_ALL", c.lcAll);
        env.Set("LC_MESSAGES", c.lcMessages);
        env.Set("LANG", c.lang);
        EXPECT_EQ(Os::SystemLanguage(), c.expected) << (c.lang ? c.lang : "(none)");
    }
}

TEST(Language, NumbersAndNamesAreTheSystemLanguageTable) {
    EXPECT_EQ(static_cast<int>(Language::Afrikaans), 0);
    EXPECT_EQ(static_cast<int>(Language::English), 10);
    EXPECT_EQ(static_cast<int>(Language::Russian), 30);
    EXPECT_EQ(static_cast<int>(Language::ChineseTraditional), 41);
    EXPECT_EQ(static_cast<int>(Language::Unknown), 43);
    EXPECT_STREQ(LanguageName(Language::Afrikaans), "Afrikaans");
    EXPECT_STREQ(LanguageName(Language::SerboCroatian), "SerboCroatian");
    EXPECT_STREQ(LanguageName(Language::ChineseSimplified), "ChineseSimplified");
    EXPECT_STREQ(LanguageName(Language::Unknown), "Unknown");
    EXPECT_STREQ(LanguageName(static_cast<Language>(99)), "Unknown");
}

TEST_F(OsTest, AppSettingsKeepTheirValuesAndStartFromTheDefaults) {
    EXPECT_EQ(Os::TargetFrameRate(), 60);
    Os::SetTargetFrameRate(30);
    EXPECT_EQ(Os::TargetFrameRate(), 30);
    Os::SetTargetFrameRate(0);
    EXPECT_EQ(Os::TargetFrameRate(), 60);

    EXPECT_FALSE(Os::KeepAwake());
    Os::SetKeepAwake(true);
    EXPECT_TRUE(Os::KeepAwake());

    EXPECT_EQ(Os::AppId(), "com.busgarage.game");
    Os::SetAppId("com.example.other");
    EXPECT_EQ(Os::AppId(), "com.example.other");

    EXPECT_FALSE(Os::QuitRequested());
    std::thread([] { Os::Quit(); }).join();
    EXPECT_TRUE(Os::QuitRequested());

    for (const std::string& s : {Os::DeviceMake(), Os::DeviceModel()}) {
        EXPECT_FALSE(s.empty());
        EXPECT_EQ(s.find_first_of("\n\r"), std::string::npos);
        EXPECT_NE(s.front(), ' ');
        EXPECT_NE(s.back(), ' ');
    }
}
