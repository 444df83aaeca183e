#include "sdk/net/NetInfo.h"

#include "engine/net/PercentEncode.h"

namespace pelmar {

namespace {

NetInfo::Config& Current() {
    static NetInfo::Config config;
    return config;
}

}  // namespace

void NetInfo::SetConfig(Config _config) { Current() = std::move(_config); }

const NetInfo::Config& NetInfo::_config() { return Current(); }

// The credentials are percent-encoded: a value holding "&", "#" or "?" must not change the address.
std::string NetInfo::AuthToken() {
    return "?id=" + engine::PercentEncode(Current().accountId) + "&token=" + engine::PercentEncode(Current().token);
}

std::string NetInfo::Address(Commands::E _command, std::string_view _authToken) {
    const Config& c = Current();
    const std::string* host = nullptr;
    switch (_command) {
        case Commands::E::_RUVEX_INIT:
        case Commands::E::_RUVEX_SCENARIO_GET: host = &c.ruvexHost; break;
        case Commands::E::_SESSION_TIME: host = &c.sessionHost; break;
        case Commands::E::_EVENT_INSTALL:
        case Commands::E::_EVENT_RATE_APP:
        case Commands::E::_EVENT_ON_LOADED:
        case Commands::E::_EVENT_LOAD_FAILED:
        case Commands::E::_EVENT_SHOWING:
        case Commands::E::_EVENT_SHOW_ERROR:
        case Commands::E::_EVENT_CLICK:
        case Commands::E::_EVENT_REWARD: host = &c.eventHost; break;
        case Commands::E::_CRASH_REPORT: return c.crashHost + Commands::GetValue(_command) + std::string(_authToken);
        case Commands::E::_RUVEX_RESERVE:
        case Commands::E::_EVENTS: return "";
    }
    if (!host) return "";
    return *host + "/api" + Commands::GetValue(_command) + std::string(_authToken);
}

NetInfo::NetInfo(Commands::E _command, std::string _urlRequest, PostParams _postParams, DL_OnReceive _onReceive,
                 std::any _objectExtra)
    : mDL_onReceive(std::move(_onReceive)),
      m_objectExtra(std::move(_objectExtra)),
      m_urlRequest(std::move(_urlRequest)),
      ml_postParams(std::move(_postParams)),
      me_netCommand(_command) {}

void NetInfo::SetReserve(std::string_view _storeType) {
    me_netCommand = Commands::E::_RUVEX_RESERVE;
    m_urlRequest = Current().reserveHost + "/stat/init/" + engine::PercentEncode(_storeType) + "/" +
                   engine::PercentEncode(Current().accountId);
}

}  // namespace pelmar
