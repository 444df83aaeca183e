#pragma once

namespace pelmar {

// A dialog's answer.
enum class EButtonResponse { _YES = 0, _NO = 1, _LAITER = 2, _ESC = 3 };

}  // namespace pelmar
