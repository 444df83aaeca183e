#include "sdk/net/records/CrashReport.h"

#include <algorithm>

namespace pelmar {

namespace {

CrashReport CrashSend(std::string_view _className, std::string_view _methodName, std::string_view _statusCodeError,
                      std::string_view _code, std::string_view _messageCodeError) {
    CrashReport report;
    report._crashDetails = "U_SDK: ";
    report._crashDetails.append(_className).append(": ").append(_methodName).append(": ").append(_statusCodeError);
    if (!_code.empty()) report._error.append(_code).append(": ");
    report._error.append(_messageCodeError);
    return report;
}

}  // namespace

CrashReport CrashReport::CrashError(std::string_view _className, std::string_view _methodName, std::string_view _code,
                                    std::string_view _messageCodeError) {
    return CrashSend(_className, _methodName, "???", _code, _messageCodeError);
}

CrashReport CrashReport::CrashWarn(std::string_view _className, std::string_view _methodName, std::string_view _code,
                                   std::string_view _messageCodeError) {
    return CrashSend(_className, _methodName, "!!!", _code, _messageCodeError);
}

std::string CrashReport::ReportText(std::string _error) {
    std::replace(_error.begin(), _error.end(), '&', '$');
    return _error;
}

}  // namespace pelmar
