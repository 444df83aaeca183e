#pragma once
#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace sandbox {

// What the curation service answers. A scenario file is a JSON object:
//   "init"     (required) the reply to "/api/init" and to the reserve GET, written exactly as the
//              SDK reads it: "G", "R", "A", "E" and the queues "Q";
//   "scenario" the reply to "/api/gs" (default: {"Q": the queues of "init"});
//   "reward"   the reply to "/api/ETReward" (default: the "R" of "init");
//   "rate"     the reply to "/api/ETRateApp" (default: the "A" of "init").
// Every "{{base}}" in a text is replaced by the server's own address (scheme, host and port),
// so content and click domains can point back at the sandbox.
class Scenario {
public:
    struct Replies {
        std::string init, scenario, reward, rate;
    };

    static std::optional<Scenario> Parse(const std::string& text, std::string* error);
    static std::optional<Scenario> Load(const std::string& file, std::string* error);
    static Scenario Default();  // resources/sandbox/scenario.json, compiled in

    Replies For(const std::string& baseUrl) const;

private:
    static const char* const kDefaultText;

    nlohmann::json m_init, m_scenario, m_reward, m_rate;
};

}  // namespace sandbox
