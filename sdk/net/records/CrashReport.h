#pragma once
#include <string>
#include <string_view>

namespace pelmar {

// The two texts of a crash report that the SDK raises about itself (CrashError, CrashWarn), as
// the crash-report request sends them.
struct CrashReport {
    std::string _crashDetails;  // "U_SDK: <class>: <method>: <mark>"
    std::string _error;         // "<code>: <message>", or the message alone when the code is ""

    static CrashReport CrashError(std::string_view _className, std::string_view _methodName, std::string_view _code,
                                  std::string_view _messageCodeError);  // mark "???"
    static CrashReport CrashWarn(std::string_view _className, std::string_view _methodName, std::string_view _code,
                                 std::string_view _messageCodeError);  // mark "!!!"

    // The "Report" field of any crash report, the plugin's included: "&" would end the field on
    // the server's side, so each one is sent as "$".
    static std::string ReportText(std::string _error);
};

}  // namespace pelmar
