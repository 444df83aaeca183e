#pragma once
#include <string>
#include <string_view>

namespace engine {

// UTF-8 to code points; a malformed or overlong sequence, a surrogate or a value past
// U+10FFFF becomes U+FFFD, so outside text never stops a label.
std::u32string DecodeUtf8(std::string_view utf8);
void AppendUtf8(std::string& out, char32_t c);

}  // namespace engine
