#pragma once
#include <string_view>

namespace pelmar {

// The parameter names of the requests, as they go on the wire.
namespace Keys {

inline constexpr std::string_view _PACKAGE_NAME = "Bundle";
inline constexpr std::string_view _BUNDLE_CODE = "BundleVer";
inline constexpr std::string_view _CLIENT_ID = "GAID";
inline constexpr std::string_view _CLIENT_TYPE = "GaidType";
inline constexpr std::string_view _SCREEN_HEIGHT = "H";
inline constexpr std::string_view _SCREEN_WIDTH = "W";
inline constexpr std::string_view _SCREEN_ORIENTATION = "ScreenOrientation";
inline constexpr std::string_view _TEST = "Test";
inline constexpr std::string_view _SDK_VERSION_CODE = "SDKVerC";
inline constexpr std::string_view _DEVICE_LANGUAGE = "Lang";
inline constexpr std::string_view _MAKE = "Make";
inline constexpr std::string_view _MODEL = "Model";
inline constexpr std::string_view _STORE_TYPE = "OSint";
inline constexpr std::string_view _OPERATING_SYSTEM_VERSION = "OSV";
inline constexpr std::string_view _YOB = "YOB";
inline constexpr std::string_view _GENDER = "Gender";
inline constexpr std::string_view _SESSION_TIME = "TimerSec";
inline constexpr std::string_view _QUEUE_RESET = "ResetQueue";
inline constexpr std::string_view _AD_NETWORK_ID = "AdNetworkId";
inline constexpr std::string_view _AD_TYPE_ID = "AdTypeId";
inline constexpr std::string_view _AD_TYPE_LIST = "AdTypeList";
inline constexpr std::string_view _ID_RULE = "RuleId";
inline constexpr std::string_view _PELMAR_AD_ID = "PelmarAdId";
inline constexpr std::string_view _ERROR_TYPE_INT = "ErrorType";
inline constexpr std::string_view _AD_PRICE_LEVEL = "AdPriceLevel";
inline constexpr std::string_view _IGNORE_REWARD = "RewardIgnore";
inline constexpr std::string_view _CRASH_REPORT = "Report";
inline constexpr std::string_view _CRASH_DETAILS = "Details";
inline constexpr std::string_view _TIME = "T";
inline constexpr std::string_view _UID = "Uid";
inline constexpr std::string_view _DATA = "D";
inline constexpr std::string_view _ERROR = "Error";

}  // namespace Keys

}  // namespace pelmar
