#pragma once
#include <string_view>

namespace game::C_Enums {

// Animal animations; the animator's triggers carry exactly these names.
enum class Anime { IDDLE = 0, IDDLE_X = 1, WALK = 2, DROP = 3, HAPPY = 4, NONE = 5 };

std::string_view AnimeName(Anime anime);  // "IDDLE" ... "NONE"; an out-of-range value gives "NONE"

}  // namespace game::C_Enums
