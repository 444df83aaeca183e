#pragma once

namespace pelmar {

// Where the banner sits on the screen.
enum class EGravity { TOP = 0, BOTTOM = 1, TOP_LEFT = 2, TOP_RIGHT = 3, BOTTOM_LEFT = 4, BOTTOM_RIGHT = 5 };

inline bool IsTop(EGravity _eGravity) {
    return _eGravity == EGravity::TOP || _eGravity == EGravity::TOP_LEFT || _eGravity == EGravity::TOP_RIGHT;
}

}  // namespace pelmar
