#pragma once
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <variant>

struct sqlite3;

namespace engine {

// The settings store's writer: a thread of its own that owns the store's open file and commits
// each save's snapshot in one transaction, in the order the saves were made, so a save never
// waits for the disk on the frame thread. A commit that fails (the file busy in another process,
// the disk full) is logged and its changes stay pending: the next save takes them along, its own
// newer values winning. Used by SettingsStore only.
class SettingsWriter {
public:
    // In the order of SettingsStore::Type; monostate in a snapshot means the key is deleted.
    using Value = std::variant<std::monostate, int, float, std::string>;
    struct Snapshot {
        bool clearFile = false;  // every row goes first (DeleteAll)
        std::map<std::string, Value, std::less<>> changes;
    };

    explicit SettingsWriter(sqlite3* db);  // takes the open file
    ~SettingsWriter();                     // commits what was handed over, then closes the file
    SettingsWriter(const SettingsWriter&) = delete;
    SettingsWriter& operator=(const SettingsWriter&) = delete;

    void Post(Snapshot snapshot);  // returns at once
    // Waits until every snapshot posted so far is committed or has failed; false while changes of
    // a failed commit are pending.
    bool Flush();

private:
    void Run();
    bool Commit(const Snapshot& snapshot);
    bool Write(const Snapshot& snapshot);

    sqlite3* m_db;
    std::mutex m_mutex;
    std::condition_variable m_wake, m_idle;
    std::deque<Snapshot> m_queue;
    bool m_busy = false;      // a snapshot is being committed
    bool m_failing = false;   // the last commit failed; its changes are pending
    bool m_stop = false;
    std::optional<Snapshot> m_pending;  // the writer thread's own: the changes of a failed commit
    std::thread m_thread;
};

}  // namespace engine
