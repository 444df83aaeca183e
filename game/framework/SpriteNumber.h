#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/NodeRef.h"

#include <memory>
#include <vector>

namespace engine {
class Sprite;
}

namespace game {

// A three-digit counter drawn with digit sprites: ones always shown, tens and hundreds only
// where the number has them.
class SpriteNumber : public engine::Component {
public:
    engine::NodeRef mh_spRen_1;    // the SpriteRenderer slots of ones, tens and hundreds
    engine::NodeRef mh_spRen_10;
    engine::NodeRef mh_spRen_100;
    std::vector<std::shared_ptr<const engine::Sprite>> mm_spritesNumbers;  // ten digits, index = digit
    int Value = 0;  // the number shown

    void Set(int number);  // outside 0..999 (negatives too) shows 999

private:
    void Show(engine::NodeRef slot, int digit) const;  // digit -1: empty
};

}  // namespace game
