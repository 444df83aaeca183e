#pragma once
#include <string>
#include <string_view>

namespace engine {

// The address as it may be logged: the value of every query parameter named "token" becomes
// "***". Every log line that shows an address goes through this.
std::string RedactUrl(std::string_view url);

}  // namespace engine
