#pragma once
#include <string>

namespace pelmar {

// What the SDK knows about the device and the app, as it stands on creation.
class DevInfoBase {
public:
    std::string m_packageName = "";
    std::string m_storeType = "0";  // the store-type number as decimal text
    std::string m_gender = "O";     // never set after creation
    int m_yob = 0;                  // never set after creation
    int m_clientType = 0;
    std::string m_clientId = "";
    std::string m_operating_system_version = "-987";
    std::string m_bundle_code = "";
};

}  // namespace pelmar
