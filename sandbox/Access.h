#pragma once
#include <string>
#include <string_view>

namespace sandbox {

// Compares a presented token with the expected one in time that does not depend on where
// they differ (both are hashed first, so neither does it leak the expected length).
bool TokenMatches(std::string_view presented, std::string_view expected);

// True for 127.0.0.0/8, ::1 and IPv4-mapped 127.x addresses, as reported by the server
// for a peer. Anything unparsable is not loopback.
bool IsLoopbackAddress(const std::string& address);

}  // namespace sandbox
