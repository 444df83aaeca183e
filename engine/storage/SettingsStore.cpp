#include "engine/storage/SettingsStore.h"

#include "engine/core/Log.h"
#include "engine/storage/SettingsWriter.h"
#include "engine/storage/SqliteStatement.h"

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <utility>

namespace engine {

namespace fs = std::filesystem;

namespace {

// The alternatives are in the order of SettingsStore::Type, so index() is the stored type number.
using Value = SettingsWriter::Value;

constexpr const char* kFileName = "settings.sqlite";

struct State {
    std::map<std::string, Value, std::less<>> values;
    std::set<std::string, std::less<>> dirty;  // changed or deleted since the last save
    bool clearFile = false;                    // DeleteAll() since the last save
    std::unique_ptr<SettingsWriter> writer;    // the open file's; none: in memory
};

State& S() {
    static State s;
    return s;
}

// Why a file could not be used: damaged files are moved aside, a busy one is left alone.
enum class OpenResult { Ok, Damaged, Busy };

OpenResult Failure(sqlite3* db, const std::string& what) {
    int code = sqlite3_errcode(db);
    Log::Error("SettingsStore: {}: {}", what, sqlite3_errmsg(db));
    return code == SQLITE_BUSY || code == SQLITE_LOCKED ? OpenResult::Busy : OpenResult::Damaged;
}

// The file holds exactly our table, or nothing yet (then the table is created).
OpenResult CheckSchema(sqlite3* db) {
    SqliteStatement info(db, "PRAGMA table_info(settings)");
    if (!info.ok()) return Failure(db, "reading the schema failed");
    std::vector<std::string> columns;
    while (sqlite3_step(info.get()) == SQLITE_ROW) columns.emplace_back(info.Text(1));
    if (columns == std::vector<std::string>{"key", "type", "value"}) return OpenResult::Ok;
    if (!columns.empty()) {
        Log::Error("SettingsStore: the settings table has unexpected columns");
        return OpenResult::Damaged;
    }
    SqliteStatement tables(db, "SELECT count(*) FROM sqlite_master");
    if (!tables.ok() || sqlite3_step(tables.get()) != SQLITE_ROW) return Failure(db, "reading the schema failed");
    if (sqlite3_column_int(tables.get(), 0) != 0) {
        Log::Error("SettingsStore: the file holds other tables and no settings table");
        return OpenResult::Damaged;
    }
    if (!SqliteStatement::Exec(db, "CREATE TABLE settings (key TEXT PRIMARY KEY, type INTEGER NOT NULL, value)"))
        return Failure(db, "creating the settings table failed");
    return OpenResult::Ok;
}

bool ReadRow(const SqliteStatement& rows, Value& out) {
    sqlite3_stmt* st = rows.get();
    int stored = sqlite3_column_type(st, 2);
    switch (sqlite3_column_int(st, 1)) {
        case static_cast<int>(SettingsStore::Type::Int):
            if (stored != SQLITE_INTEGER) return false;
            out = static_cast<int>(sqlite3_column_int64(st, 2));
            return true;
        case static_cast<int>(SettingsStore::Type::Float):
            // SQLite keeps a NaN as NULL.
            if (stored == SQLITE_NULL) out = std::nanf("");
            else if (stored == SQLITE_FLOAT || stored == SQLITE_INTEGER) out = static_cast<float>(sqlite3_column_double(st, 2));
            else return false;
            return true;
        case static_cast<int>(SettingsStore::Type::String):
            if (stored != SQLITE_TEXT) return false;
            out = std::string(rows.Text(2));
            return true;
        default: return false;
    }
}

OpenResult Load(sqlite3* db, State& s) {
    sqlite3_busy_timeout(db, 2000);
    {
        SqliteStatement check(db, "PRAGMA quick_check");
        if (!check.ok() || sqlite3_step(check.get()) != SQLITE_ROW) return Failure(db, "the integrity check could not run");
        if (check.Text(0) != "ok") {
            Log::Error("SettingsStore: the integrity check failed: {}", check.Text(0));
            return OpenResult::Damaged;
        }
    }
    {
        SqliteStatement mode(db, "PRAGMA journal_mode=WAL");
        if (!mode.ok() || sqlite3_step(mode.get()) != SQLITE_ROW) return Failure(db, "switching to WAL failed");
        if (mode.Text(0) != "wal") Log::Warn("SettingsStore: journal mode is {}, not wal", mode.Text(0));
    }
    if (OpenResult r = CheckSchema(db); r != OpenResult::Ok) return r;
    SqliteStatement rows(db, "SELECT key, type, value FROM settings");
    if (!rows.ok()) return Failure(db, "reading the settings failed");
    int rc;
    while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
        Value v;
        if (ReadRow(rows, v)) s.values.insert_or_assign(std::string(rows.Text(0)), std::move(v));
        else Log::Warn("SettingsStore: key \"{}\" has an unreadable value and is ignored", rows.Text(0));
    }
    if (rc != SQLITE_DONE) return Failure(db, "reading the settings failed");
    return OpenResult::Ok;
}

OpenResult TryOpen(const std::string& path, State& s) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    OpenResult r = rc == SQLITE_OK ? Load(db, s) : Failure(db, "cannot open " + path);
    if (r == OpenResult::Ok) {
        s.writer = std::make_unique<SettingsWriter>(db);
    } else {
        sqlite3_close(db);
        s.values.clear();
    }
    return r;
}

// Renames the file and its WAL companions to <file>.broken-<n>, with the first free n, so the
// damaged copy stays readable for a look later.
bool MoveAside(const std::string& path) {
    std::error_code ec;
    if (!fs::exists(path, ec)) return false;  // nothing there to blame
    std::string aside;
    for (int n = 1;; ++n) {
        aside = path + ".broken-" + std::to_string(n);
        bool taken = fs::exists(aside, ec);
        if (ec) {
            Log::Error("SettingsStore: cannot look at {}: {}", aside, ec.message());
            return false;
        }
        if (!taken) break;
    }
    for (const char* suffix : {"", "-wal", "-shm"}) {
        if (!fs::exists(path + suffix, ec)) continue;
        fs::rename(path + suffix, aside + suffix, ec);
        if (ec) {
            Log::Error("SettingsStore: cannot move {} aside: {}", path + suffix, ec.message());
            return false;
        }
    }
    Log::Error("SettingsStore: {} was damaged and is moved to {}; starting a new store", path, aside);
    return true;
}

// What changed since the last save, handed to the writer; the store has nothing pending after.
SettingsWriter::Snapshot TakeChanges(State& s) {
    SettingsWriter::Snapshot snapshot;
    snapshot.clearFile = std::exchange(s.clearFile, false);
    for (const std::string& key : s.dirty) {
        auto it = s.values.find(key);
        snapshot.changes.emplace(key, it == s.values.end() ? Value{} : it->second);
    }
    s.dirty.clear();
    return snapshot;
}

template <class T> void Set(std::string_view key, T value) {
    State& s = S();
    s.values.insert_or_assign(std::string(key), Value(std::move(value)));
    s.dirty.emplace(key);
}

template <class T> const T* Find(std::string_view key) {
    State& s = S();
    auto it = s.values.find(key);
    return it == s.values.end() ? nullptr : std::get_if<T>(&it->second);
}

}  // namespace

void SettingsStore::OpenFile(const std::string& dataDir) {
    Close();
    State& s = S();
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    std::string path = (fs::path(dataDir) / kFileName).string();
    OpenResult r = TryOpen(path, s);
    if (r == OpenResult::Damaged && MoveAside(path)) r = TryOpen(path, s);
    if (r != OpenResult::Ok) Log::Error("SettingsStore: {} is not usable; settings are kept in memory only for this run", path);
}

void SettingsStore::OpenInMemory() { Close(); }

void SettingsStore::Close() {
    State& s = S();
    if (s.writer) {
        Save();
        s.writer.reset();
    }
    s.values.clear();
    s.dirty.clear();
    s.clearFile = false;
}

void SettingsStore::SetInt(std::string_view key, int value) { Set(key, value); }

int SettingsStore::GetInt(std::string_view key, int defaultValue) {
    const int* v = Find<int>(key);
    return v ? *v : defaultValue;
}

void SettingsStore::SetFloat(std::string_view key, float value) { Set(key, value); }

float SettingsStore::GetFloat(std::string_view key, float defaultValue) {
    const float* v = Find<float>(key);
    return v ? *v : defaultValue;
}

void SettingsStore::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) {
    const std::string* v = Find<std::string>(key);
    return v ? *v : std::string(defaultValue);
}

bool SettingsStore::HasKey(std::string_view key) { return S().values.contains(key); }

SettingsStore::Type SettingsStore::GetType(std::string_view key) {
    State& s = S();
    auto it = s.values.find(key);
    return it == s.values.end() ? Type::None : static_cast<Type>(it->second.index());
}

void SettingsStore::DeleteKey(std::string_view key) {
    State& s = S();
    auto it = s.values.find(key);
    if (it == s.values.end()) return;
    s.values.erase(it);
    s.dirty.emplace(key);
}

void SettingsStore::DeleteAll() {
    State& s = S();
    s.values.clear();
    s.dirty.clear();
    s.clearFile = true;
}

void SettingsStore::SaveInBackground() {
    State& s = S();
    if (s.dirty.empty() && !s.clearFile) return;
    SettingsWriter::Snapshot snapshot = TakeChanges(s);
    if (s.writer) s.writer->Post(std::move(snapshot));
}

bool SettingsStore::Save() {
    State& s = S();
    SettingsWriter::Snapshot snapshot = TakeChanges(s);
    if (!s.writer) return true;
    s.writer->Post(std::move(snapshot));  // even when empty: the changes of a failed save go along
    return s.writer->Flush();
}

bool SettingsStore::Flush() {
    State& s = S();
    return !s.writer || s.writer->Flush();
}

}  // namespace engine
