#pragma once
#include "sdk/net/Commands.h"

#include <any>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pelmar {

// A server reply: its text ("" on failure) and the value the request carried.
using DL_OnReceive = std::function<void(std::string _onReceive, std::any _object)>;

// One request to the publisher's services: command, address, form parameters in order, and
// who gets the reply. The service addresses and credentials are the SDK's configuration,
// kept here once for every request.
class NetInfo {
public:
    using PostParams = std::vector<std::pair<std::string, std::string>>;  // form sections, in order

    struct Config {
        std::string ruvexHost;    // init and scenario requests
        std::string reserveHost;  // the static init reply
        std::string sessionHost;
        std::string eventHost;    // install, advertisement and rate events
        std::string crashHost;
        std::string eventsHost;   // analytics batches; "NN" in it picks one of the hosts
        std::string accountId;
        std::string token;        // secret: never logged, only sent in the authentication suffix
    };
    static void SetConfig(Config _config);
    static const Config& _config();
    // "?id=" + account id + "&token=" + token, both percent-encoded.
    static std::string AuthToken();
    // The address of a command on its host: the host, "/api" unless it is a crash report, the
    // path, then the authentication suffix. "" for the reserve and analytics requests, which
    // have addresses of their own.
    static std::string Address(Commands::E _command, std::string_view _authToken);

    NetInfo(Commands::E _command, std::string _urlRequest, PostParams _postParams, DL_OnReceive _onReceive = {},
            std::any _objectExtra = {});

    const DL_OnReceive& _onReceive() const { return mDL_onReceive; }
    const std::any& _objectExtra() const { return m_objectExtra; }
    const std::string& _urlRequest() const { return m_urlRequest; }
    const PostParams& _postParams() const { return ml_postParams; }
    Commands::E _eNetCommand() const { return me_netCommand; }
    std::string _netCommand() const { return Commands::GetValue(me_netCommand); }

    // Turns an init request into the GET of the reserve reply for this store type number;
    // parameters and callback stay.
    void SetReserve(std::string_view _storeType);

private:
    DL_OnReceive mDL_onReceive;
    std::any m_objectExtra;
    std::string m_urlRequest;
    PostParams ml_postParams;
    Commands::E me_netCommand;
};

}  // namespace pelmar
