#pragma once
#include <nlohmann/json.hpp>

#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace sandbox {

// What the faults matching one request do to its answer.
struct FaultEffects {
    int delayMs = 0;                  // answer this much later
    bool drop = false;                // close the connection without a reply
    int status = 0;                   // answer this HTTP status instead (0: none)
    bool notGzip = false;             // answer plain text even when gzip was asked for
    bool broken = false;              // cut the body in half, so JSON cannot be read
    std::optional<int> acceptEvents;  // analytics: report this many events accepted
};

// Injected faults, taken up by the requests they match. A description is one JSON object or
// an array of them:
//   {"kind": "status", "status": 500} | {"kind": "delay", "ms": 200} | {"kind": "drop"} |
//   {"kind": "not-gzip"} | {"kind": "broken"} | {"kind": "accept", "events": 2}
// each with "path" (exact request path without the query, a prefix ending in "*", or "*" for
// every path; default "*") and "count" (how many requests it applies to, default 1, -1 until reset).
// A request takes at most one fault of each kind, the oldest first; "not-gzip" is taken only by
// a request that asks for gzip and "accept" only by an analytics batch. Thread-safe.
class Faults {
public:
    enum class Kind { Status, Delay, Drop, NotGzip, Broken, Accept };

    std::string Add(const nlohmann::json& description);  // "" when added, else why nothing was added
    FaultEffects Take(const std::string& path, bool asksGzip, bool analytics);
    nlohmann::json Pending();  // the faults not yet used up, in the description format
    void Clear();

private:
    struct Fault {
        Kind kind;
        std::string path;
        int count;
        int value;  // status, milliseconds or events
    };

    static std::optional<Fault> Read(const nlohmann::json& item, std::string& error);
    static bool Matches(const std::string& pattern, const std::string& path);

    std::mutex m_mutex;
    std::vector<Fault> m_faults;
};

}  // namespace sandbox
