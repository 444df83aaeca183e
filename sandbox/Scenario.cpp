#include "sandbox/Scenario.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace sandbox {

namespace {
using nlohmann::json;

std::string Substituted(const json& reply, const std::string& baseUrl) {
    std::string text = reply.dump();
    const std::string mark = "{{base}}";
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + baseUrl.size()))
        text.replace(at, mark.size(), baseUrl);
    return text;
}

// The member if present, else the fallback; a present member must be an object.
bool ObjectOr(const json& root, const char* key, const json& fallback, json& out, std::string* error) {
    if (!root.contains(key)) {
        out = fallback;
        return true;
    }
    if (!root[key].is_object()) {
        if (error) *error = std::string("\"") + key + "\" must be a JSON object";
        return false;
    }
    out = root[key];
    return true;
}
}  // namespace

std::optional<Scenario> Scenario::Parse(const std::string& text, std::string* error) {
    const json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        if (error) *error = "the scenario is not a JSON object";
        return std::nullopt;
    }
    for (const auto& [key, value] : root.items()) {
        if (key != "init" && key != "scenario" && key != "reward" && key != "rate") {
            if (error) *error = "unknown member \"" + key + "\" (expected init, scenario, reward, rate)";
            return std::nullopt;
        }
    }
    if (!root.contains("init") || !root["init"].is_object()) {
        if (error) *error = "\"init\" must be present and a JSON object";
        return std::nullopt;
    }
    Scenario s;
    s.m_init = root["init"];
    const json queues = s.m_init.value("Q", json::array());
    if (!ObjectOr(root, "scenario", json{{"Q", queues}}, s.m_scenario, error) ||
        !ObjectOr(root, "reward", s.m_init.value("R", json::object()), s.m_reward, error) ||
        !ObjectOr(root, "rate", s.m_init.value("A", json::object()), s.m_rate, error))
        return std::nullopt;
    return s;
}

std::optional<Scenario> Scenario::Load(const std::string& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot read the scenario file " + file;
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string why;
    auto s = Parse(text.str(), &why);
    if (!s && error) *error = file + ": " + why;
    return s;
}

Scenario Scenario::Default() {
    std::string why;
    auto s = Parse(kDefaultText, &why);
    if (!s) throw std::logic_error("the built-in scenario is invalid: " + why);
    return *s;
}

Scenario::Replies Scenario::For(const std::string& baseUrl) const {
    return {Substituted(m_init, baseUrl), Substituted(m_scenario, baseUrl), Substituted(m_reward, baseUrl),
            Substituted(m_rate, baseUrl)};
}

}  // namespace sandbox
