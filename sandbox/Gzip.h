#pragma once
#include <string>
#include <string_view>

namespace sandbox {

// A complete gzip stream (RFC 1952) of the data.
std::string GzipCompress(std::string_view data);

}  // namespace sandbox
