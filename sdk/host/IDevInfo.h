#pragma once
#include <string>

namespace pelmar {

// Device and app values for the server requests. The make, model, language and screen values
// are read from the system at each call.
class IDevInfo {
public:
    virtual ~IDevInfo() = default;

    virtual std::string _PACKAGE_NAME() = 0;
    virtual std::string _STORE_TYPE() = 0;  // the store-type number as decimal text
    virtual std::string _GENDER() = 0;
    virtual int _YOB() = 0;
    virtual int _CLIENT_TYPE() = 0;
    virtual std::string _CLIENT_ID() = 0;  // "" until the plugin has reported one
    virtual std::string _OPERATING_SYSTEM_VERSION() = 0;
    virtual std::string _MAKE() = 0;
    virtual std::string _MODEL() = 0;
    virtual std::string _BUNDLE_CODE() = 0;
    virtual std::string _DEVICE_LANGUAGE() = 0;  // two letters, "EN" for languages without a code
    virtual int _SCREEN_ORIENTATION() = 0;       // 1 portrait, 2 upside down, 3 landscape left, 4 right
    virtual int _SCREEN_HEIGHT() = 0;            // pixels
    virtual int _SCREEN_WIDTH() = 0;
};

}  // namespace pelmar
