#include "game/framework/C_Enums.h"

#include <array>

namespace game::C_Enums {

std::string_view AnimeName(Anime anime) {
    static constexpr std::array<std::string_view, 6> kNames{"IDDLE", "IDDLE_X", "WALK", "DROP", "HAPPY", "NONE"};
    auto i = static_cast<size_t>(anime);
    return i < kNames.size() ? kNames[i] : kNames.back();
}

}  // namespace game::C_Enums
