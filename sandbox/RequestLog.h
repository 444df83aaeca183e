#pragma once
#include <nlohmann/json.hpp>

#include <mutex>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;

namespace sandbox {

using NamedValues = std::vector<std::pair<std::string, std::string>>;

struct LoggedRequest {
    std::string time;     // UTC, ISO 8601 with milliseconds
    std::string method;
    std::string path;     // without the query, so the token never reaches the log
    int status = 0;       // the status answered; 0 when the connection was dropped
    NamedValues fields;   // form fields in the order sent, repeated names kept
    NamedValues headers;  // request headers, by name
};

// Every request the sandbox answered, kept in SQLite (in memory, or in a file). Thread-safe.
class RequestLog {
public:
    RequestLog() = default;
    RequestLog(const RequestLog&) = delete;
    RequestLog& operator=(const RequestLog&) = delete;
    ~RequestLog();

    bool Open(const std::string& file, std::string* error);  // "" keeps the log in memory
    void Add(const LoggedRequest& request);
    // Oldest first; each entry has "id", "time", "method", "path", "status", "fields" (a list
    // of [name, value]) and "headers" (an object; repeated names joined by ", ").
    nlohmann::json List(const std::string& path = "") const;  // "" lists every path
    void Clear();

private:
    mutable std::mutex m_mutex;
    sqlite3* m_db = nullptr;
};

}  // namespace sandbox
