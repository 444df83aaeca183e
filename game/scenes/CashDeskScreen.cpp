#include "game/scenes/CashDeskScreen.h"

#include "engine/anim/Animator.h"
#include "engine/input/Screen.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "game/framework/SpriteNumber.h"
#include "game/garage/CashController.h"
#include "game/garage/CashSceneManager.h"
#include "game/scenes/BannerBand.h"
#include "game/scenes/MonkeyArt.h"
#include "game/scenes/SceneParts.h"
#include "game/scenes/WashScreenParts.h"

#include <string>

namespace game {

namespace {

using engine::Node;
using engine::Vec3;

struct Money {
    int dollars;
    const char* tag;
    const char* art;
};
constexpr Money kMoney[] = {
    {10, "10dollars", "cashdesk/bill_10"},
    {5, "5dollars", "cashdesk/bill_5"},
    {2, "2dollars", "cashdesk/coin_2"},
    {1, "1dollar", "cashdesk/coin_1"},
};

struct Layout {
    const char* background;
    const char* counter;
    float counterX;  // the counter's middle, from the table's node
    float monkeyScale;
    const char* tray;
    float trayScale;
    Vec3 panel;        // the tray's node when in; its x is the screen edge's
    Vec3 trayAt;       // the tray's picture, from its node
    float slots[4];    // y of 10, 5, 2 and 1 on the tray, from its node
    float moneyScale;  // of the money, on the tray and on the table
    float upScale;
    Vec3 till;
    float tillScale;
    float tableHalfWidth;
    float deskY;  // the cashier, the counter and the till stand this far up, with the change they lay out
};

// The change lies up to 0.6 below the desk's middle, turned any way: the 5-dollar bill, the
// largest piece of it, then reaches half its diagonal further down. Where the banner's band comes
// higher the desk stands higher; the tray's slots are squeezed toward its top.
Layout ClearOfBanner(Layout l) {
    constexpr float kChangeDown = 0.6f, kCoinHalf = 0.12f;  // the 1-dollar coin in the tray's lowest slot
    float bill = engine::Sprite::Load("art/cashdesk/bill_5")->WorldSize().Length() / 2 * l.moneyScale;
    l.deskY = AbovePlayBottom(-kChangeDown, bill) + kChangeDown;
    float k = SqueezeAbovePlayBottom(l.panel.y + l.slots[0], l.panel.y + l.slots[3], kCoinHalf * l.moneyScale);
    for (float& slot : l.slots) slot += (1 - k) * (l.slots[0] - slot);
    return l;
}

Layout MakeLayout() {
    float a = engine::Screen::Aspect();
    if (a >= 1)
        return ClearOfBanner({.background = "cashdesk/shop_wide", .counter = "cashdesk/counter", .counterX = 0.05f, .monkeyScale = 0.9f,
                .tray = "cashdesk/tray_tall", .trayScale = 1, .panel = {0, 0, -0.2f}, .trayAt = {0, 0, 0.05f},
                .slots = {0.52f, 0.18f, -0.22f, -0.6f}, .moneyScale = 1, .upScale = 1, .till = {-0.95f, -0.12f, 0.15f},
                .tillScale = 1, .tableHalfWidth = 1.25f});
    return ClearOfBanner({.background = "cashdesk/shop_tall", .counter = "cashdesk/counter_short", .counterX = 0.2f, .monkeyScale = 0.8f,
            .tray = "cashdesk/tray_short", .trayScale = 0.72f, .panel = {0, 0.1f, -0.2f}, .trayAt = {0.17f, 0, 0.05f},
            .slots = {0.38f, 0.13f, -0.12f, -0.35f}, .moneyScale = 0.58f, .upScale = 0.7f, .till = {-0.42f, -0.2f, 0.15f},
            .tillScale = 0.5f, .tableHalfWidth = 0.6f});
}

// A bill or coin with its hit area and tag: the tray's, and the copies the child moves.
Node& AddMoney(Node& parent, const Money& money, Vec3 at, float scale) {
    Node& node = AddWashSprite(parent, std::to_string(money.dollars) + "Dollars", money.art, at, 16, scale);
    node.SetTag(money.tag);
    node.Add<engine::BoxCollider2D>().SetSize(node.Get<engine::SpriteRenderer>()->DrawnSize());
    return node;
}

engine::Resources::Template Copy(const Money& money, float scale) {
    return [&money, scale](Node& parent) { return &AddMoney(parent, money, {}, scale); };
}

// The cashier stands behind the counter, where the money goes (-0.15, -0.15); taking it, it
// leans over and reaches both arms to the table.
void AddCashier(Node& view, CashController& desk, const Layout& l) {
    MonkeyParts m = BuildMonkey(view, "Cashier", MonkeyJob::Cashier, l.monkeyScale, 4);
    m.root->SetLocalPosition({-0.15f, l.deskY - 0.15f - 0.33f * l.monkeyScale, 0.6f});
    auto reach = [m](float k) {
        m.armBack->SetLocalEulerAngles({0, 0, 55 * k});
        m.armFront->SetLocalEulerAngles({0, 0, -55 * k});
        m.body->SetLocalPosition({0, -0.04f * k, 0});
    };
    auto& animator = m.root->Add<engine::Animator>();
    using C = engine::Animator::Condition;
    animator.AddState({"Idle", [m, reach](Node&, float t) {
        reach(0);
        MonkeyStand(m, t);
    }});
    animator.AddState({"Take", [reach](Node&, float t) { reach(std::min(t / 0.3f, 1.f)); }});
    animator.AddTransition("Idle", "Take", {C::Bool("isTakeMoney", true)});
    animator.AddTransition("Take", "Idle", {C::Bool("isTakeMoney", false)});
    desk.MonkeyAnim = m.root;
}

// The counter's top is the table: the money is laid on it a little right of its node.
void AddCounter(Node& view, const Layout& l) {
    Node& table = *view.CreateChild("Table");
    table.SetLocalPosition({-0.2f, l.deskY - 0.5f, 0.2f});
    table.SetTag("table");
    auto& top = table.Add<engine::BoxCollider2D>();
    top.SetSize({2 * l.tableHalfWidth, 0.36f});
    top.SetOffset({l.counterX, 0.05f});
    AddWashSprite(table, "Counter", l.counter, {l.counterX, -0.12f, 0}, 6);
    AddWashSprite(view, "Till", "cashdesk/till", l.till + Vec3{0, l.deskY, 0}, 7, l.tillScale);
}

void AddTray(Node& view, CashController& desk, const Layout& l) {
    Node& panel = *view.CreateChild("Panel");
    panel.SetLocalPosition({engine::Screen::Aspect() + 0.4f, l.panel.y, l.panel.z});
    AddWashSprite(panel, "Tray", l.tray, l.trayAt, 15, l.trayScale);
    for (int i = 0; i < 4; ++i) AddMoney(panel, kMoney[i], {l.trayAt.x, l.slots[i], 0}, l.moneyScale);
    desk.Panel = panel.Ref();
    desk.Pref10dollars = Copy(kMoney[0], l.moneyScale);
    desk.Pref5dollars = Copy(kMoney[1], l.moneyScale);
    desk.Pref2dollars = Copy(kMoney[2], l.moneyScale);
    desk.Pref1dollar = Copy(kMoney[3], l.moneyScale);
}

// What has been given, the sign, and the price of the fuel; it slides down from above.
void AddPanelUp(Node& view, CashController& desk, const Layout& l) {
    Node& up = AddWashSprite(view, "PanelUp", "cashdesk/panel_up", {0, 1.3f, -0.3f}, 24, l.upScale);
    const char* names[] = {"CashGivedCounter", "CashExpectedCounter"};
    const char* icons[] = {"cashdesk/icon_given", "cashdesk/icon_price"};
    for (int i = 0; i < 2; ++i) {
        float x = i ? 0.39f : -0.39f;
        AddWashSprite(up, std::string("Icon") + names[i], icons[i], {x - 0.16f, -0.015f, -0.01f}, 25);
        Node& counter = *up.CreateChild(names[i]);
        counter.SetLocalPosition({x + 0.06f, -0.015f, -0.01f});
        AddDigits(counter, {}, 0.1f, 0.46f, 25).Set(0);
        (i ? desk.CashExpectedCounter : desk.CashGivedCounter) = counter.Ref();
    }
    // The desk turns the sign round by its scale, so the picture's own size is its child's.
    Node& compare = *up.CreateChild("Compare");
    compare.SetLocalPosition({0, -0.015f, -0.01f});
    AddWashSprite(compare, "Sign", "cashdesk/compare", {}, 25, 0.8f);
    desk.Compare = compare.Ref();
    desk.PanelUp = up.Ref();
}

}  // namespace

CashSceneManager& AddCashDeskScreen(Node& root, ScenesManager& flow) {
    Layout l = MakeLayout();
    auto& screen = AddScreen<CashSceneManager>(root, flow, {"CashDeskManager", "CashDesk", "", "musicStart"});
    Node& view = *screen.SceneGO;
    StretchToCover(AddWashSprite(view, "Background", l.background, {0, 0, 5}, -10), engine::Screen::Aspect() >= 1 ? 4 : 1.3f);
    Node& controller = *view.CreateChild("CashController");
    controller.SetLocalPosition({0, l.deskY, 0});
    auto& desk = controller.Add<CashController>();
    screen.controller = desk.node().Ref();
    AddCashier(view, desk, l);
    AddCounter(view, l);
    AddTray(view, desk, l);
    AddPanelUp(view, desk, l);
    return screen;
}

}  // namespace game
