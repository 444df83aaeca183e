#include "engine/storage/SettingsStore.h"
#include "tests/app/GameWithServices.h"

#include <httplib.h>

namespace {

using nlohmann::json;

// The game as it ships, pointed at a sandbox of the test's own by a configuration file.
class QuitTest : public ::testing::Test {
protected:
    void SetUp() override { game.Start(); }

    // Plays the script to its end; false when the game does not end by itself in time.
    bool Play(const std::string& script) { return !game.Play(script, {"--screen", "320x180"}).empty(); }
    json Sessions() {
        auto res = httplib::Client("127.0.0.1", game.server.port()).Get("/_admin/requests?path=/api/session");
        return res ? json::parse(res->body) : json::array();
    }

    testsupport::GameWithServices game{"acc-quit", "tok-quit", "quit-test"};
};

TEST_F(QuitTest, TheDriversQuitGoesThroughTheSdkSoTheLastSessionReportLeaves) {
    ASSERT_TRUE(Play("step 300\nquit\n"));  // 5 s: before the first periodic report at 13 s
    json log = Sessions();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0]["status"], 200);
    std::string seconds;
    for (const auto& field : log[0]["fields"])
        if (field[0] == "TimerSec") seconds = field[1];
    EXPECT_TRUE(seconds == "4" || seconds == "5") << log[0]["fields"];
}

// The SDK saves in the background and the game's quit waits for the store's last save.
TEST_F(QuitTest, WhatTheSdkAndTheGameWroteIsInTheFileOnceTheGameHasQuit) {
    ASSERT_TRUE(Play("wait 2\nset-setting lastWord string kept\nquit\n"));
    engine::SettingsStore::OpenFile((game.dir / "data").string());
    EXPECT_EQ(engine::SettingsStore::GetInt("mk_sessionPeriod"), 60) << "the init reply's, saved by the SDK";
    EXPECT_EQ(engine::SettingsStore::GetString("lastWord"), "kept") << "written just before the quit";
    engine::SettingsStore::OpenInMemory();
}

TEST_F(QuitTest, AScriptThatEndsWithoutQuitSendsNoQuitReport) {
    ASSERT_TRUE(Play("step 60\n"));
    EXPECT_TRUE(Sessions().empty());
}

}  // namespace
