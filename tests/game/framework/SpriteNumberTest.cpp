#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/testing/Sim.h"
#include "game/framework/SpriteNumber.h"

#include <gtest/gtest.h>

#include <string>

using namespace game;

namespace {

struct NumberCase {
    int number;
    int value;
    const char* shown;  // hundreds, tens, ones; '.' for an empty slot
};

class SpriteNumberTest : public ::testing::TestWithParam<NumberCase> {
protected:
    SpriteNumberTest() {
        engine::Node* node = sim.root().CreateChild("CoinsCounter");
        number = &node->Add<SpriteNumber>();
        for (int d = 0; d < 10; ++d) number->mm_spritesNumbers.push_back(engine::Sprite::Load("art/framework/digit_" + std::to_string(d)));
        number->mh_spRen_100 = Slot(*node, "mh_spRen_100");
        number->mh_spRen_10 = Slot(*node, "mh_spRen_10");
        number->mh_spRen_1 = Slot(*node, "mh_spRen_1");
    }
    static engine::Node* Slot(engine::Node& parent, const char* name) {
        engine::Node* slot = parent.CreateChild(name);
        slot->Add<engine::SpriteRenderer>();
        return slot;
    }
    // The digit a slot shows, or '.' when it is empty.
    static char Shown(engine::NodeRef slot) {
        const auto& sprite = slot->Get<engine::SpriteRenderer>()->sprite;
        return sprite ? sprite->name.back() : '.';
    }

    engine::testing::Sim sim;
    SpriteNumber* number = nullptr;
};

}  // namespace

TEST_P(SpriteNumberTest, ShowsTheDigitsTheNumberHas) {
    const NumberCase& c = GetParam();
    ASSERT_NE(number->mm_spritesNumbers[9], nullptr) << "digit art";
    number->Set(123);  // every slot filled before
    number->Set(c.number);
    EXPECT_EQ(number->Value, c.value);
    std::string shown{Shown(number->mh_spRen_100), Shown(number->mh_spRen_10), Shown(number->mh_spRen_1)};
    EXPECT_EQ(shown, c.shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, SpriteNumberTest,
                         ::testing::Values(NumberCase{0, 0, "..0"}, NumberCase{7, 7, "..7"}, NumberCase{40, 40, ".40"},
                                           NumberCase{105, 105, "105"}, NumberCase{200, 200, "200"},
                                           NumberCase{999, 999, "999"}, NumberCase{1000, 999, "999"},
                                           NumberCase{-1, 999, "999"}));
