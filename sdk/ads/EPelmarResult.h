#pragma once

namespace pelmar {

// What PelmarCenter::Create reports to its creator.
enum class EPelmarResult { _INSTA = 0, _ALREADY_INSTALLED = 1, _ERROR = 99 };

}  // namespace pelmar
