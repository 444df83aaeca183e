#include "game/framework/SpriteNumber.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"

namespace game {

void SpriteNumber::Set(int number) {
    if (number < 0 || number > 999) number = 999;
    Value = number;
    int tens = number / 10 % 10;
    Show(mh_spRen_1, number % 10);
    Show(mh_spRen_10, tens != 0 || number >= 100 ? tens : -1);
    Show(mh_spRen_100, number >= 100 ? number / 100 : -1);
}

void SpriteNumber::Show(engine::NodeRef slot, int digit) const {
    auto* renderer = slot ? slot->Get<engine::SpriteRenderer>() : nullptr;
    if (!renderer) return;
    bool known = digit >= 0 && static_cast<size_t>(digit) < mm_spritesNumbers.size();
    renderer->sprite = known ? mm_spritesNumbers[digit] : nullptr;
}

}  // namespace game
