#pragma once
#include <string>

namespace pelmar {

// The plugin's client data, handed on once when the plugin reports the client id.
class IDevInfoW {
public:
    virtual ~IDevInfoW() = default;

    // An empty client id falls back to the stored one; with none stored it is reported as a
    // crash error and the client id stays "".
    virtual void OnCreate(int _clientType, const std::string& _clientId, const std::string& _operating_system_version,
                          const std::string& _bundle_code) = 0;
};

}  // namespace pelmar
