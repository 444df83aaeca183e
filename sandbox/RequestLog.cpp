#include "sandbox/RequestLog.h"

#include "engine/core/Log.h"

#include <sqlite3.h>

namespace sandbox {

namespace {
using nlohmann::json;

json Pairs(const NamedValues& values) {
    json out = json::array();
    for (const auto& [name, value] : values) out.push_back({name, value});
    return out;
}

// Outside input may hold bytes that are not UTF-8; they are stored as replacement characters.
std::string Dump(const json& value) { return value.dump(-1, ' ', false, json::error_handler_t::replace); }

json HeaderObject(const json& pairs) {
    json out = json::object();
    if (!pairs.is_array()) return out;
    for (const json& p : pairs) {
        const std::string name = p[0];
        const std::string value = p[1];
        out[name] = out.contains(name) ? out[name].get<std::string>() + ", " + value : value;
    }
    return out;
}

std::string Text(sqlite3_stmt* s, int column) {
    const auto* t = sqlite3_column_text(s, column);
    return t ? reinterpret_cast<const char*>(t) : "";
}

class Statement {
public:
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &m_s, nullptr) != SQLITE_OK)
            engine::Log::Error("sandbox log: {}", sqlite3_errmsg(db));
    }
    ~Statement() { sqlite3_finalize(m_s); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return m_s; }
    void Bind(int at, const std::string& text) { sqlite3_bind_text(m_s, at, text.c_str(), -1, SQLITE_TRANSIENT); }

private:
    sqlite3_stmt* m_s = nullptr;
};
}  // namespace

RequestLog::~RequestLog() { sqlite3_close(m_db); }

bool RequestLog::Open(const std::string& file, std::string* error) {
    std::lock_guard lock(m_mutex);
    sqlite3_close(m_db);
    m_db = nullptr;
    const std::string name = file.empty() ? ":memory:" : file;
    sqlite3* db = nullptr;
    const char* schema =
        "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
        "CREATE TABLE IF NOT EXISTS requests(id INTEGER PRIMARY KEY, time TEXT NOT NULL, method TEXT NOT NULL,"
        " path TEXT NOT NULL, status INTEGER NOT NULL, fields TEXT NOT NULL, headers TEXT NOT NULL);"
        "CREATE INDEX IF NOT EXISTS requests_path ON requests(path);";
    if (sqlite3_open(name.c_str(), &db) != SQLITE_OK || sqlite3_exec(db, schema, nullptr, nullptr, nullptr) != SQLITE_OK) {
        if (error) *error = "cannot open the request log " + name + ": " + sqlite3_errmsg(db);
        sqlite3_close(db);
        return false;
    }
    m_db = db;
    return true;
}

void RequestLog::Add(const LoggedRequest& r) {
    std::lock_guard lock(m_mutex);
    if (!m_db) return;
    Statement s(m_db, "INSERT INTO requests(time, method, path, status, fields, headers) VALUES(?, ?, ?, ?, ?, ?)");
    s.Bind(1, r.time);
    s.Bind(2, r.method);
    s.Bind(3, r.path);
    sqlite3_bind_int(s.get(), 4, r.status);
    s.Bind(5, Dump(Pairs(r.fields)));
    s.Bind(6, Dump(Pairs(r.headers)));
    if (sqlite3_step(s.get()) != SQLITE_DONE) engine::Log::Error("sandbox log: {}", sqlite3_errmsg(m_db));
}

json RequestLog::List(const std::string& path) const {
    std::lock_guard lock(m_mutex);
    json out = json::array();
    if (!m_db) return out;
    Statement s(m_db,
                "SELECT id, time, method, path, status, fields, headers FROM requests"
                " WHERE ?1 = '' OR path = ?1 ORDER BY id");
    s.Bind(1, path);
    while (sqlite3_step(s.get()) == SQLITE_ROW) {
        out.push_back({{"id", sqlite3_column_int64(s.get(), 0)},
                       {"time", Text(s.get(), 1)},
                       {"method", Text(s.get(), 2)},
                       {"path", Text(s.get(), 3)},
                       {"status", sqlite3_column_int(s.get(), 4)},
                       {"fields", json::parse(Text(s.get(), 5), nullptr, false)},
                       {"headers", HeaderObject(json::parse(Text(s.get(), 6), nullptr, false))}});
    }
    return out;
}

void RequestLog::Clear() {
    std::lock_guard lock(m_mutex);
    if (m_db && sqlite3_exec(m_db, "DELETE FROM requests", nullptr, nullptr, nullptr) != SQLITE_OK)
        engine::Log::Error("sandbox log: {}", sqlite3_errmsg(m_db));
}

}  // namespace sandbox
