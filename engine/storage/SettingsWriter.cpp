#include "engine/storage/SettingsWriter.h"

#include "engine/core/Log.h"
#include "engine/storage/SqliteStatement.h"

namespace engine {

namespace {

using Snapshot = SettingsWriter::Snapshot;

// The changes of a failed commit under a newer snapshot: the newer values win, and a newer
// DeleteAll leaves nothing of the older ones.
Snapshot Combined(std::optional<Snapshot>& pending, Snapshot next) {
    if (!pending || next.clearFile) {
        pending.reset();
        return next;
    }
    Snapshot merged = std::move(*pending);
    pending.reset();
    for (auto& [key, value] : next.changes) merged.changes.insert_or_assign(key, std::move(value));
    return merged;
}

}  // namespace

SettingsWriter::SettingsWriter(sqlite3* db) : m_db(db), m_thread([this] { Run(); }) {}

SettingsWriter::~SettingsWriter() {
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_one();
    m_thread.join();
    sqlite3_close(m_db);
}

void SettingsWriter::Post(Snapshot snapshot) {
    {
        std::lock_guard lock(m_mutex);
        m_queue.push_back(std::move(snapshot));
    }
    m_wake.notify_one();
}

bool SettingsWriter::Flush() {
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return m_queue.empty() && !m_busy; });
    return !m_failing;
}

// Drains the queue before it stops, so what was handed over before the writer is destroyed is
// committed.
void SettingsWriter::Run() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stop || !m_queue.empty(); });
        if (m_queue.empty()) return;
        Snapshot next = std::move(m_queue.front());
        m_queue.pop_front();
        m_busy = true;
        lock.unlock();
        Snapshot snapshot = Combined(m_pending, std::move(next));
        bool ok = Commit(snapshot);
        if (!ok) m_pending = std::move(snapshot);
        lock.lock();
        m_busy = false;
        m_failing = !ok;
        m_idle.notify_all();
    }
}

bool SettingsWriter::Commit(const Snapshot& snapshot) {
    if (!snapshot.clearFile && snapshot.changes.empty()) return true;
    if (!SqliteStatement::Exec(m_db, "BEGIN IMMEDIATE")) {
        Log::Error("SettingsStore: saving failed: {}", sqlite3_errmsg(m_db));
        return false;
    }
    if (!Write(snapshot) || !SqliteStatement::Exec(m_db, "COMMIT")) {
        Log::Error("SettingsStore: saving failed: {}", sqlite3_errmsg(m_db));
        SqliteStatement::Exec(m_db, "ROLLBACK");
        return false;
    }
    return true;
}

bool SettingsWriter::Write(const Snapshot& snapshot) {
    if (snapshot.clearFile && !SqliteStatement::Exec(m_db, "DELETE FROM settings")) return false;
    SqliteStatement put(m_db, "INSERT OR REPLACE INTO settings (key, type, value) VALUES (?1, ?2, ?3)");
    SqliteStatement del(m_db, "DELETE FROM settings WHERE key = ?1");
    if (!put.ok() || !del.ok()) return false;
    for (const auto& [key, value] : snapshot.changes) {
        bool deleted = std::holds_alternative<std::monostate>(value);
        SqliteStatement& st = deleted ? del : put;
        sqlite3_reset(st.get());
        sqlite3_clear_bindings(st.get());
        st.BindText(1, key);
        if (!deleted) {
            sqlite3_bind_int(st.get(), 2, static_cast<int>(value.index()));
            if (auto* i = std::get_if<int>(&value)) sqlite3_bind_int(st.get(), 3, *i);
            else if (auto* f = std::get_if<float>(&value)) sqlite3_bind_double(st.get(), 3, *f);
            else st.BindText(3, std::get<std::string>(value));
        }
        if (sqlite3_step(st.get()) != SQLITE_DONE) return false;
    }
    return true;
}

}  // namespace engine
