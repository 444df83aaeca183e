#pragma once
#include <string>
#include <string_view>

namespace engine {

// A value made safe to stand in an address: every byte but A-Z a-z 0-9 - _ . ~ becomes %XX, so a
// value can never start another query parameter, a fragment or a path step.
std::string PercentEncode(std::string_view value);

}  // namespace engine
