#include "engine/core/Log.h"
#include "engine/storage/SettingsStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

using namespace engine;
namespace fs = std::filesystem;

namespace {

using Type = SettingsStore::Type;

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/settings-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
        SettingsStore::OpenInMemory();
        Log::ClearHistory();
    }
    void TearDown() override {
        SettingsStore::OpenInMemory();
        fs::remove_all(m_dir);
    }
    std::string File() const { return m_dir + "/settings.sqlite"; }

    // A second connection to the store's file, as another reader would have it.
    int CountRows(const std::string& where = "1") const {
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open_v2(File().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        std::string sql = "SELECT count(*) FROM settings WHERE " + where;
        EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        int n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1;
        sqlite3_finalize(st);
        sqlite3_close(db);
        return n;
    }
    void ExecOnFile(const char* sql) const {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }
    void Reopen() {
        SettingsStore::Close();
        SettingsStore::OpenFile(m_dir);
    }

    std::string m_dir;
};

struct TypedCase {
    const char* name;
    std::string key;
    std::function<void()> write;
    Type type;
    int asInt;
    float asFloat;
    std::string asString;
};

// Every case is read with all three getters, defaults -1, -1.5 and "def".
std::vector<TypedCase> TypedCases() {
    const std::string nul("a\0b", 3);
    const std::string hostile = "k'); DROP TABLE settings; --";
    return {
        {"int", "coins", [] { SettingsStore::SetInt("coins", 42); }, Type::Int, 42, -1.5f, "def"},
        {"int extremes", "min", [] { SettingsStore::SetInt("min", INT_MIN); }, Type::Int, INT_MIN, -1.5f, "def"},
        {"float", "gasCost", [] { SettingsStore::SetFloat("gasCost", 0.35f); }, Type::Float, -1, 0.35f, "def"},
        {"string", "name", [] { SettingsStore::SetString("name", "Автобус \"bus\""); }, Type::String, -1, -1.5f,
         "Автобус \"bus\""},
        {"empty string", "e", [] { SettingsStore::SetString("e", ""); }, Type::String, -1, -1.5f, ""},
        {"string with NUL", "nul", [nul] { SettingsStore::SetString("nul", nul); }, Type::String, -1, -1.5f, nul},
        {"hostile key", hostile, [hostile] { SettingsStore::SetInt(hostile, 7); }, Type::Int, 7, -1.5f, "def"},
        {"type changes on rewrite", "x",
         [] {
             SettingsStore::SetInt("x", 1);
             SettingsStore::SetString("x", "one");
         },
         Type::String, -1, -1.5f, "one"},
        {"missing", "missing", [] {}, Type::None, -1, -1.5f, "def"},
    };
}

void ExpectReads(const TypedCase& c) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SettingsStore::GetType(c.key), c.type);
    EXPECT_EQ(SettingsStore::HasKey(c.key), c.type != Type::None);
    EXPECT_EQ(SettingsStore::GetInt(c.key, -1), c.asInt);
    EXPECT_EQ(SettingsStore::GetFloat(c.key, -1.5f), c.asFloat);
    EXPECT_EQ(SettingsStore::GetString(c.key, "def"), c.asString);
}

}  // namespace

TEST_F(SettingsStoreTest, ValuesAreTypedAndOtherTypesReadAsTheDefault) {
    auto cases = TypedCases();
    for (const auto& c : cases) c.write();
    for (const auto& c : cases) ExpectReads(c);
}

TEST_F(SettingsStoreTest, TypedValuesSurviveSavingAndReopeningTheFile) {
    SettingsStore::OpenFile(m_dir);
    auto cases = TypedCases();
    for (const auto& c : cases) c.write();
    SettingsStore::SetFloat("nan", std::nanf(""));
    ASSERT_TRUE(SettingsStore::Save());
    Reopen();
    for (const auto& c : cases) ExpectReads(c);
    EXPECT_EQ(SettingsStore::GetType("nan"), Type::Float);
    EXPECT_TRUE(std::isnan(SettingsStore::GetFloat("nan", 1)));
    EXPECT_EQ(CountRows(), static_cast<int>(cases.size())) << "every case but the missing key, and nan";
}

TEST_F(SettingsStoreTest, DeletedKeysAreGoneAtOnceAndFromTheFileAfterSave) {
    SettingsStore::OpenFile(m_dir);
    SettingsStore::SetInt("a", 1);
    SettingsStore::SetInt("b", 2);
    SettingsStore::SetString("c", "3");
    ASSERT_TRUE(SettingsStore::Save());

    SettingsStore::DeleteKey("a");
    SettingsStore::DeleteKey("never-set");
    EXPECT_FALSE(SettingsStore::HasKey("a"));
    EXPECT_EQ(SettingsStore::GetInt("a", 9), 9);
    EXPECT_EQ(CountRows("key = 'a'"), 1) << "not saved yet";
    ASSERT_TRUE(SettingsStore::Save());
    EXPECT_EQ(CountRows("key = 'a'"), 0);

    SettingsStore::DeleteAll();
    SettingsStore::SetInt("d", 4);  // written after DeleteAll: kept
    ASSERT_TRUE(SettingsStore::Save());
    Reopen();
    EXPECT_FALSE(SettingsStore::HasKey("b"));
    EXPECT_FALSE(SettingsStore::HasKey("c"));
    EXPECT_EQ(SettingsStore::GetInt("d"), 4);
    EXPECT_EQ(CountRows(), 1);
}

TEST_F(SettingsStoreTest, SaveCommitsAllPendingWritesInOneTransactionOrNone) {
    SettingsStore::OpenFile(m_dir);
    SettingsStore::SetInt("a", 1);
    SettingsStore::SetString("b", "two");
    EXPECT_EQ(SettingsStore::GetInt("a"), 1) << "visible at once";
    EXPECT_EQ(CountRows(), 0) << "nothing reaches the file before Save()";

    // A write that the file refuses, sorted after "a" and "b": the whole save must roll back.
    ExecOnFile("CREATE TRIGGER refuse BEFORE INSERT ON settings WHEN NEW.key = 'bad' "
               "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    SettingsStore::SetInt("bad", 3);
    EXPECT_FALSE(SettingsStore::Save());
    EXPECT_TRUE(Log::Contains("SettingsStore: saving failed"));
    EXPECT_EQ(CountRows(), 0) << "a failed save leaves no partial writes";
    EXPECT_EQ(SettingsStore::GetString("b"), "two") << "the values stay visible";

    ExecOnFile("DROP TRIGGER refuse");
    EXPECT_TRUE(SettingsStore::Save()) << "the pending writes are tried again";
    EXPECT_EQ(CountRows(), 3);
    EXPECT_EQ(CountRows("key = 'b' AND type = 3 AND value = 'two'"), 1);
}

// Saves from the frame thread hand a snapshot to the writer; the file ends as the saves made it,
// in their order, and closing waits for the last one.
TEST_F(SettingsStoreTest, BackgroundSavesReachTheFileInTheirOrderAndCloseWaitsForTheLast) {
    SettingsStore::OpenFile(m_dir);
    for (int i = 1; i <= 60; ++i) {
        SettingsStore::SetInt("n", i);
        if (i % 3 == 0) {
            SettingsStore::DeleteKey("gone");
        } else {
            SettingsStore::SetString("gone", std::to_string(i));
        }
        if (i % 20 == 0) SettingsStore::DeleteAll();  // a later save of the earlier keys must not bring them back
        SettingsStore::SetFloat("after", static_cast<float>(i));
        SettingsStore::SaveInBackground();
    }
    SettingsStore::Close();
    EXPECT_EQ(CountRows(), 1) << "the last save cleared the file, then wrote one key";
    EXPECT_EQ(CountRows("key = 'after' AND value = 60.0"), 1);

    SettingsStore::OpenFile(m_dir);
    SettingsStore::SetInt("n", 7);
    SettingsStore::DeleteKey("after");
    SettingsStore::SaveInBackground();
    SettingsStore::SetString("gone", "back");
    SettingsStore::SaveInBackground();
    SettingsStore::Close();  // right after the saves: nothing handed over is lost
    EXPECT_EQ(CountRows(), 2);
    EXPECT_EQ(CountRows("key = 'n' AND value = 7"), 1);
    EXPECT_EQ(CountRows("key = 'gone' AND value = 'back'"), 1);
}

// Another process holds the file's write lock: the saves return at once (no frame waits for the
// disk), reads see the newest values, and once the lock is gone the file holds both processes' data.
TEST_F(SettingsStoreTest, SavesWhileTheFileIsBusyReturnAtOnceAndLoseNothing) {
    SettingsStore::OpenFile(m_dir);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE; INSERT INTO settings VALUES ('theirs', 1, 5)", nullptr, nullptr, nullptr),
              SQLITE_OK);
    for (int i = 1; i <= 3; ++i) {
        SettingsStore::SetInt("coins", i);
        SettingsStore::SaveInBackground();  // the writer waits for the lock meanwhile
        EXPECT_EQ(SettingsStore::GetInt("coins"), i);
    }
    EXPECT_FALSE(Log::Contains("SettingsStore: saving failed")) << "no save waited for the lock on this thread";
    EXPECT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    EXPECT_TRUE(SettingsStore::Save());
    EXPECT_EQ(CountRows("key = 'coins' AND value = 3"), 1);
    EXPECT_EQ(CountRows("key = 'theirs'"), 1);
}

// A background save the file refuses rolls back whole and stays pending: the next save takes
// its writes along, with its own newer values winning.
TEST_F(SettingsStoreTest, AFailedBackgroundSaveGoesAlongWithTheNext) {
    SettingsStore::OpenFile(m_dir);
    ExecOnFile("CREATE TRIGGER refuse BEFORE INSERT ON settings WHEN NEW.key = 'bad' "
               "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    SettingsStore::SetInt("a", 1);
    SettingsStore::SetInt("bad", 2);
    SettingsStore::SaveInBackground();
    EXPECT_FALSE(SettingsStore::Flush());
    EXPECT_TRUE(Log::Contains("SettingsStore: saving failed"));
    EXPECT_EQ(CountRows(), 0);

    ExecOnFile("DROP TRIGGER refuse");
    SettingsStore::SetInt("a", 3);
    SettingsStore::SetInt("c", 4);
    SettingsStore::SaveInBackground();
    EXPECT_TRUE(SettingsStore::Flush());
    EXPECT_EQ(CountRows(), 3);
    EXPECT_EQ(CountRows("key = 'a' AND value = 3"), 1);
    EXPECT_EQ(CountRows("key = 'bad' AND value = 2"), 1);
}

TEST_F(SettingsStoreTest, SavedValuesAreSeenByAnotherProcess) {
    // A child writes and saves, then dies without closing: what it saved is there, the rest is not.
    pid_t writer = fork();
    ASSERT_NE(writer, -1);
    if (writer == 0) {
        SettingsStore::OpenFile(m_dir);
        SettingsStore::SetInt("coins", 120);
        SettingsStore::SetFloat("gasCost", 0.5f);
        bool saved = SettingsStore::Save();
        SettingsStore::SetInt("unsaved", 1);
        _exit(saved ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(writer, &status, 0), writer);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    SettingsStore::OpenFile(m_dir);
    EXPECT_EQ(SettingsStore::GetInt("coins"), 120);
    EXPECT_EQ(SettingsStore::GetFloat("gasCost"), 0.5f);
    EXPECT_FALSE(SettingsStore::HasKey("unsaved"));

    // And a child started after this process saved sees its values.
    SettingsStore::SetString("busSelected", "3");
    SettingsStore::DeleteKey("coins");
    ASSERT_TRUE(SettingsStore::Save());
    SettingsStore::Close();
    pid_t reader = fork();
    ASSERT_NE(reader, -1);
    if (reader == 0) {
        SettingsStore::OpenFile(m_dir);
        bool ok = SettingsStore::GetString("busSelected") == "3" && !SettingsStore::HasKey("coins") &&
                  SettingsStore::GetFloat("gasCost") == 0.5f;
        _exit(ok ? 0 : 2);
    }
    ASSERT_EQ(waitpid(reader, &status, 0), reader);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(SettingsStoreTest, DamagedFileIsMovedAsideAndAFreshStoreWorks) {
    struct Damage {
        const char* name;
        std::function<void(const std::string& file)> make;
    };
    auto sqlite = [](const std::string& file, const char* sql) {
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
        sqlite3_close(db);
    };
    const Damage damages[] = {
        {"garbage bytes",
         [](const std::string& f) { std::ofstream(f, std::ios::binary) << std::string(4096, '\x5a') << "not sqlite"; }},
        {"another program's database", [&](const std::string& f) { sqlite(f, "CREATE TABLE scores (n INTEGER)"); }},
        {"wrong columns", [&](const std::string& f) { sqlite(f, "CREATE TABLE settings (key TEXT, v)"); }},
        {"a torn page",
         [&](const std::string& f) {
             sqlite(f, "CREATE TABLE settings (key TEXT PRIMARY KEY, type INTEGER NOT NULL, value);"
                       "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
                       "INSERT INTO settings SELECT 'k' || i, 3, printf('%.100c', 'v') FROM n");
             std::fstream file(f, std::ios::binary | std::ios::in | std::ios::out);
             file.seekp(3 * 4096);
             file << std::string(4096, '\xff');
         }},
    };
    std::ofstream(File() + ".broken-1") << "an older broken copy";
    int n = 2;
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.name);
        SettingsStore::OpenInMemory();
        d.make(File());
        std::uintmax_t size = fs::file_size(File());
        Log::ClearHistory();

        SettingsStore::OpenFile(m_dir);
        std::string aside = File() + ".broken-" + std::to_string(n++);
        EXPECT_TRUE(fs::exists(aside)) << "moved to the first free name";
        EXPECT_EQ(fs::file_size(aside), size) << "kept as it was";
        bool logged = false;
        for (const auto& line : Log::History())
            logged |= line.level == Log::Level::Error && line.text.find("moved to " + aside) != std::string::npos;
        EXPECT_TRUE(logged);

        SettingsStore::SetInt("coins", 5);
        ASSERT_TRUE(SettingsStore::Save());
        Reopen();
        EXPECT_EQ(SettingsStore::GetInt("coins"), 5);
        SettingsStore::Close();
        fs::remove(File());
        fs::remove(File() + "-wal");
        fs::remove(File() + "-shm");
    }
    EXPECT_EQ(fs::file_size(File() + ".broken-1"), std::string("an older broken copy").size());
}

TEST_F(SettingsStoreTest, UnusableFolderKeepsValuesInMemoryForTheRun) {
    std::ofstream(m_dir + "/plain-file") << "x";
    SettingsStore::OpenFile(m_dir + "/plain-file/data");
    EXPECT_TRUE(Log::Contains("settings are kept in memory only"));
    EXPECT_FALSE(Log::Contains("moved to"));
    SettingsStore::SetInt("coins", 3);
    EXPECT_EQ(SettingsStore::GetInt("coins"), 3);
    EXPECT_TRUE(SettingsStore::Save());
}
