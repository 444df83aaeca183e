#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/storage/SettingsStore.h"
#include "game/framework/ScreenEdge.h"
#include "game/framework/SpriteNumber.h"
#include "game/garage/CashController.h"
#include "tests/game/garage/MainScreenBench.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <vector>

namespace game {
namespace {

constexpr int kCashDesk = 4;

// The cash desk of the real "main" scene, opened with a stored price per unit.
class CashDeskTest : public ::testing::Test {
protected:
    void Open(float gasCost) {
        engine::SettingsStore::SetFloat("gasCost", gasCost);
        bench.Open(kCashDesk, 1);
    }
    CashController& Desk() { return bench.Get<CashController>("CashDesk/CashController"); }
    engine::Node& OnTray(int dollars) { return bench.Find("CashDesk/Panel/" + std::to_string(dollars) + "Dollars"); }
    engine::Vec3 Table() { return bench.Find("CashDesk/Table").position(); }
    int Shown(const char* counter) { return bench.Get<SpriteNumber>(std::string("CashDesk/PanelUp/") + counter).Value; }
    int Screen() { return ScenesManager::Manager->m_currScene; }

    // Drags money from `from` and lets go at `to`, then lets the money settle.
    void Drag(engine::Vec3 from, engine::Vec3 to) {
        bench.sim.PressWorld(from);
        bench.sim.MoveWorld(to);
        bench.sim.Step(2);
        bench.sim.Release();
        bench.sim.RunFor(0.6f);
    }
    void Give(int dollars) { Drag(OnTray(dollars).position(), Table()); }
    // The change laid out: dollars of each piece, in the order laid.
    std::vector<int> Change() {
        std::vector<int> pieces;
        for (const engine::NodeRef& money : Desk().MoneyOnTable)
            if (money) pieces.push_back(CashController::Value(*money));
        return pieces;
    }

    test::MainScreenBench bench{{}};
};

TEST_F(CashDeskTest, TheTrayAndTheCountersComeInWithTheFuelsPrice) {
    Open(2.75f);
    EXPECT_FLOAT_EQ(bench.Find("CashDesk/Panel").position().x, ScreenEdge::Right - 0.4f);
    EXPECT_FLOAT_EQ(bench.Find("CashDesk/PanelUp").position().y, 0.8f);
    EXPECT_EQ(Desk().CashExpected, 27);
    EXPECT_EQ(Shown("CashExpectedCounter"), 27);
    EXPECT_EQ(Shown("CashGivedCounter"), 0);
}

// Paid exactly, the cashier takes the money in, and the screen change starts about 3 s after
// the last coin was dropped (its fade-out then takes 1 s).
TEST_F(CashDeskTest, AnExactPaymentIsTakenAndTheNextStationOpens) {
    Open(2.75f);
    for (int dollars : {10, 10, 5}) Give(dollars);
    EXPECT_EQ(Shown("CashGivedCounter"), 25);
    bench.sim.PressWorld(OnTray(2).position());
    bench.sim.MoveWorld(Table());
    bench.sim.Step(2);
    bench.sim.Release();
    float dropped = float(engine::Time::time);
    EXPECT_EQ(Desk().CashGived, 27);
    EXPECT_TRUE(Desk().MoneyEnough);
    EXPECT_GT(bench.Find("CashDesk/PanelUp/Compare").localScale().x, 0) << "the sign stays";

    bench.sim.RunFor(1.5f);
    EXPECT_TRUE(bench.Get<engine::Animator>("CashDesk/Cashier").GetBool("isTakeMoney"));
    bench.sim.PressWorld(OnTray(10).position());  // the tray's money is not the child's to count
    bench.sim.Release();
    EXPECT_EQ(Desk().CashGived, 27);
    bench.sim.RunUntil([this] { return Screen() != kCashDesk; }, 6);
    EXPECT_NEAR(float(engine::Time::time) - dropped, 3 + 1, 0.1f);
    EXPECT_TRUE(Desk().MoneyOnTable.empty());
}

TEST_F(CashDeskTest, MoneyLetGoOffTheTableFliesBackToTheTrayAndVanishes) {
    Open(2.75f);
    engine::Vec3 slot = OnTray(10).position();
    bench.sim.PressWorld(slot);
    bench.sim.MoveWorld(Table() + engine::Vec3{0, 0.9f, 0});
    bench.sim.Step(2);
    engine::Node* flying = Desk().node().FindDeep("10Dollars");
    ASSERT_TRUE(flying);
    float away = (flying->position() - slot).xy().Length();
    bench.sim.Release();
    bench.sim.RunFor(0.25f);
    EXPECT_NEAR((flying->position() - slot).xy().Length(), away / 2, 0.05f) << "halfway back";
    bench.sim.RunFor(0.35f);
    EXPECT_FALSE(Desk().node().FindDeep("10Dollars"));
    EXPECT_EQ(Desk().CashGived, 0);
    EXPECT_EQ(Shown("CashGivedCounter"), 0);
}

// Money on the table is the cashier's: a drag that starts on it takes nothing, and the next
// bill let go on the pile is laid on the table with it.
TEST_F(CashDeskTest, MoneyOnTheTableStaysAndThePileTakesMore) {
    Open(3.5f);
    Give(10);
    ASSERT_EQ(Desk().MoneyOnTable.size(), 1u);
    engine::Vec3 onPile = Desk().MoneyOnTable[0]->position();
    bench.sim.PressWorld(onPile);
    EXPECT_FALSE(Desk().ObjectInHand);
    bench.sim.MoveWorld(onPile + engine::Vec3{0, 0.9f, 0});
    bench.sim.Step(2);
    bench.sim.Release();
    bench.sim.RunFor(0.6f);
    EXPECT_EQ(Desk().CashGived, 10);
    EXPECT_EQ(Desk().MoneyOnTable.size(), 1u);

    Drag(OnTray(5).position(), onPile);
    EXPECT_EQ(Desk().CashGived, 15);
    EXPECT_EQ(Desk().MoneyOnTable.size(), 2u);
}

TEST_F(CashDeskTest, NoMoneyIsTakenOnceThePriceIsReached) {
    Open(2.0f);
    Give(10);
    Give(10);
    bench.sim.PressWorld(OnTray(1).position());
    EXPECT_FALSE(Desk().ObjectInHand);
    bench.sim.Release();
    EXPECT_EQ(Desk().CashGived, 20);
}

// No price stored, or one that is no price: nothing to pay, and the cashier takes the empty
// table at once.
class CashDeskNoPriceTest : public CashDeskTest, public ::testing::WithParamInterface<float> {};

TEST_P(CashDeskNoPriceTest, TheCashierTakesTheEmptyTable) {
    if (std::isnan(GetParam())) {
        engine::SettingsStore::DeleteKey("gasCost");
        bench.Open(kCashDesk, 1);
    } else {
        Open(GetParam());
    }
    EXPECT_EQ(Desk().CashExpected, 0);
    EXPECT_TRUE(Desk().MoneyEnough);
    bench.sim.RunFor(3.2f);
    EXPECT_NE(Screen(), kCashDesk);
}

INSTANTIATE_TEST_SUITE_P(Prices, CashDeskNoPriceTest,
                         ::testing::Values(std::numeric_limits<float>::quiet_NaN(), 0.f, -3.f, 1e30f,
                                           std::numeric_limits<float>::infinity()));

// Prices from 29 down to 21 paid with three tens: the change is the fewest pieces, and the next
// station opens only once all of it has been tapped, 1 s after the last piece has flown off.
struct Overpaid {
    int by;
    std::vector<int> change;
};

class CashDeskChangeTest : public CashDeskTest, public ::testing::WithParamInterface<Overpaid> {};

TEST_P(CashDeskChangeTest, TheChangeIsLaidOutAndMustBeTapped) {
    Open((30 - GetParam().by + 0.5f) / 10);
    for (int i = 0; i < 3; ++i) Give(10);
    EXPECT_TRUE(Desk().MoneyEnough);
    EXPECT_LT(bench.Find("CashDesk/PanelUp/Compare").localScale().x, 0) << "the sign turns";
    bench.sim.RunFor(3 + GetParam().change.size() + 0.1f);
    EXPECT_FLOAT_EQ(bench.Find("CashDesk/Panel").position().x, ScreenEdge::Right + 0.4f) << "the tray is gone";
    ASSERT_EQ(Change(), GetParam().change);
    for (const engine::NodeRef& money : Desk().MoneyOnTable) {  // in the desk's units, from its node
        engine::Vec3 at = money->position() - Desk().node().position();
        EXPECT_LE(std::abs(at.x), 0.2f);
        EXPECT_GE(-at.y, 0.5f);
        EXPECT_LE(-at.y, 0.6f);
    }
    bench.sim.RunFor(10);
    EXPECT_EQ(Screen(), kCashDesk) << "waiting for the change to be tapped";

    // The pieces may lie on one another: a tap takes the one on top.
    for (int taps = 0; taps < 6; ++taps) {
        auto left = std::find_if(Desk().MoneyOnTable.begin(), Desk().MoneyOnTable.end(), [](const engine::NodeRef& money) {
            return money && money->Get<engine::BoxCollider2D>()->enabled;
        });
        if (left == Desk().MoneyOnTable.end()) break;
        bench.sim.TapWorld((*left)->position());
    }
    EXPECT_EQ(Desk().CashGived, Desk().CashExpected);
    EXPECT_EQ(Shown("CashGivedCounter"), 30 - GetParam().by);
    bench.sim.RunFor(0.5f + 0.95f);
    EXPECT_EQ(Screen(), kCashDesk);
    bench.sim.RunFor(1.2f);  // and the 1 s fade-out
    EXPECT_EQ(Screen(), kCashDesk + 1);
}

INSTANTIATE_TEST_SUITE_P(Dollars, CashDeskChangeTest,
                         ::testing::Values(Overpaid{1, {1}}, Overpaid{2, {2}}, Overpaid{3, {2, 1}}, Overpaid{4, {2, 2}},
                                           Overpaid{5, {5}}, Overpaid{6, {5, 1}}, Overpaid{7, {5, 2}},
                                           Overpaid{8, {5, 2, 1}}, Overpaid{9, {5, 2, 2}}),
                         [](const auto& info) { return "by" + std::to_string(info.param.by); });

}  // namespace
}  // namespace game
