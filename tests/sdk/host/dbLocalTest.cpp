#include "engine/storage/SettingsStore.h"
#include "sdk/host/dbLocal.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <string>

namespace pelmar {
namespace {

using engine::SettingsStore;
using Type = EAdUnitType::E;

int Now() {
    return int(std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count());
}

class dbLocalTest : public ::testing::Test {
protected:
    void SetUp() override { SettingsStore::OpenInMemory(); }
    void TearDown() override { dbLocal::Destroy(); }

    IdbLocal& Created() {
        dbLocal::Create();
        return *dbLocal::_this();
    }
};

TEST_F(dbLocalTest, AFreshStoreIsSeededWithTheFallbackRulesAndRewardData) {
    IdbLocal& db = Created();
    EXPECT_EQ(SettingsStore::GetType("pelmar_dbLocal_6.1.1"), SettingsStore::Type::Int);
    EXPECT_EQ(SettingsStore::GetInt("pelmar_dbLocal_6.1.1", -1), 0);
    EXPECT_EQ(db._sessionPeriod(), 13);
    EXPECT_EQ(db._videoVolume(), 21);
    EXPECT_EQ(db.GetScenarioRules(Type::_BANNER), R"({"A":0,"R":[{"U":0,"A":3,"L":-1,"V":0,"S":30,"P":2}]})");
    EXPECT_EQ(db.GetScenarioRules(Type::_INTERSTITIAL), R"({"A":1,"R":[{"U":0,"A":3,"L":-1,"V":0,"S":3,"P":2}]})");
    EXPECT_EQ(db.GetScenarioRules(Type::_REWARD), R"({"A":2,"R":[{"U":0,"A":3,"L":-1,"V":0,"S":30,"P":2}]})");
    EXPECT_EQ(SettingsStore::GetString("mk_scenarioRules_Banner"), db.GetScenarioRules(Type::_BANNER));
    EXPECT_EQ(SettingsStore::GetInt("mk_rewardCountPerDayMax", 0), -1);
    EXPECT_EQ(SettingsStore::GetInt("mk_rewardCountShowing24", 0), 55);
    EXPECT_EQ(SettingsStore::GetInt("mk_rewardNextShowAvailable", -1), 0);
    EXPECT_TRUE(db._isRewardAvailable());
    // Untouched by seeding: the start flag, the client id and the domains.
    EXPECT_TRUE(db._firstStart());
    EXPECT_EQ(db._clientID(), "");
    EXPECT_EQ(db._domenUrlClick(), "");
    EXPECT_EQ(db._domenUrlImage(), "");
    EXPECT_EQ(db._domenUrlVideo(), "");
    EXPECT_EQ(db.GetScenarioRules(Type::_GAME_TOP), "");
}

TEST_F(dbLocalTest, AMarkedStoreIsNeverSeededAgain) {
    SettingsStore::SetInt("pelmar_dbLocal_6.1.1", 0);
    IdbLocal& db = Created();
    EXPECT_EQ(db.GetScenarioRules(Type::_BANNER), "");
    EXPECT_FALSE(SettingsStore::HasKey("mk_rewardCountShowing24"));
    EXPECT_EQ(db._sessionPeriod(), 10);  // the read default, not the seed
    EXPECT_EQ(db._videoVolume(), 21);
}

TEST_F(dbLocalTest, ASecondCreateKeepsTheStoreAsItIs) {
    IdbLocal& db = Created();
    db._sessionPeriod(40);
    dbLocal::Create();
    EXPECT_EQ(dbLocal::_this(), &db);
    EXPECT_EQ(db._sessionPeriod(), 40);
}

TEST_F(dbLocalTest, DeletedSessionPeriodReadsTenAndShortPeriodsAreStoredAsTen) {
    IdbLocal& db = Created();
    SettingsStore::DeleteKey("mk_sessionPeriod");
    EXPECT_EQ(db._sessionPeriod(), 10);
    db._sessionPeriod(5);
    EXPECT_EQ(SettingsStore::GetInt("mk_sessionPeriod", 0), 10);
    db._sessionPeriod(10);
    EXPECT_EQ(db._sessionPeriod(), 10);
    db._sessionPeriod(11);
    EXPECT_EQ(db._sessionPeriod(), 11);
}

TEST_F(dbLocalTest, FirstStartReadsFalseOnceSetWhateverTheValue) {
    IdbLocal& db = Created();
    db._firstStart(true);
    EXPECT_FALSE(db._firstStart());
    EXPECT_EQ(SettingsStore::GetInt("mk_isFirstStart", -1), 0);
}

TEST_F(dbLocalTest, ValuesGoUnderTheirKeys) {
    IdbLocal& db = Created();
    db._clientID("client-1");
    db._videoVolume(7);
    db._domenUrlClick("click.example");
    db._domenUrlImage("img.example");
    db._domenUrlVideo("video.example");
    EXPECT_EQ(SettingsStore::GetString("mk_clientID"), "client-1");
    EXPECT_EQ(SettingsStore::GetInt("mk_videoVolume"), 7);
    EXPECT_EQ(SettingsStore::GetString("mk_domenUrlClick"), "click.example");
    EXPECT_EQ(SettingsStore::GetString("mk_domenUrlImage"), "img.example");
    EXPECT_EQ(SettingsStore::GetString("mk_domenUrlVideo"), "video.example");
    EXPECT_EQ(db._clientID(), "client-1");
    EXPECT_EQ(db._domenUrlVideo(), "video.example");
}

TEST_F(dbLocalTest, RewardAvailability) {
    const int now = Now();
    struct Case {
        const char* name;
        int max, shown, next;
        bool available;
    };
    const Case cases[] = {
        {"no daily limit, next show far ahead", -1, 1000, now + 100000, true},
        {"no daily limit, next show passed", -1, 0, now - 100000, true},
        {"daily limit reached, next show passed", 3, 3, now - 100000, false},
        {"daily limit reached, next show ahead", 3, 3, now + 100000, false},
        {"daily limit passed", 3, 4, 0, false},
        {"limit 0", 0, 0, 0, false},
        {"under the limit, next show passed", 3, 2, now - 100, true},
        {"under the limit, next show ahead", 3, 2, now + 100000, false},
        {"under the limit, never shown", 3, 0, 0, true},
    };
    IdbLocal& db = Created();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db.SetRewardData(c.max, c.shown, c.next);
        EXPECT_EQ(db._isRewardAvailable(), c.available);
    }
}

TEST_F(dbLocalTest, RewardTimeIsTheNextShowMinusNow) {
    IdbLocal& db = Created();
    db.SetRewardData(3, 0, Now() + 600);
    EXPECT_NEAR(db._isRewardTimeOk(), 600, 2);
    db.SetRewardData(3, 0, -2147483647 - 1);  // far in the past: no overflow
    EXPECT_EQ(db._isRewardTimeOk(), -2147483647 - 1);
}

TEST_F(dbLocalTest, AMissingRewardMaximumMeansNoLimit) {
    IdbLocal& db = Created();
    SettingsStore::DeleteKey("mk_rewardCountPerDayMax");
    EXPECT_TRUE(db._isRewardAvailable());
}

// Whether a key is in the store's file, as a second connection sees it.
bool OnDisk(const std::string& file, const std::string& key) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM settings WHERE key = ?1", -1, &st, nullptr), SQLITE_OK);
    sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    bool found = sqlite3_step(st) == SQLITE_ROW && sqlite3_column_int(st, 0) > 0;
    sqlite3_finalize(st);
    sqlite3_close(db);
    return found;
}

// Saved in the background: the frame goes on at once, and the writer's commit follows.
TEST(dbLocalSaveTest, SeedingAndServerValuesReachTheFileWithoutAnotherSave) {
    char pattern[] = "/tmp/dblocal-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string file = std::string(pattern) + "/settings.sqlite";
    SettingsStore::OpenFile(pattern);
    dbLocal::Create();
    ASSERT_TRUE(SettingsStore::Flush());
    EXPECT_TRUE(OnDisk(file, "pelmar_dbLocal_6.1.1"));
    EXPECT_TRUE(OnDisk(file, "mk_scenarioRules_Reward"));
    EXPECT_TRUE(OnDisk(file, "mk_rewardNextShowAvailable"));

    dbLocal::_this()->_clientID("kept-in-memory");
    dbLocal::_this()->_firstStart(false);
    EXPECT_FALSE(OnDisk(file, "mk_clientID"));  // saved with the next save or at quit
    EXPECT_FALSE(OnDisk(file, "mk_isFirstStart"));
    dbLocal::_this()->_domenUrlImage("img.example");
    ASSERT_TRUE(SettingsStore::Flush());
    EXPECT_TRUE(OnDisk(file, "mk_domenUrlImage"));

    dbLocal::Destroy();
    SettingsStore::OpenInMemory();
    std::filesystem::remove_all(pattern);
}

}  // namespace
}  // namespace pelmar
