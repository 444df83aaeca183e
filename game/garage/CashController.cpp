#include "game/garage/CashController.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Camera.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/routine/Awaitables.h"
#include "engine/scene/Node.h"
#include "engine/storage/SettingsStore.h"
#include "game/framework/ScenesManager.h"
#include "game/framework/ScreenEdge.h"
#include "game/framework/SoundManager.h"
#include "game/framework/SpriteNumber.h"
#include "game/garage/GasStationController.h"

#include <algorithm>
#include <cmath>

namespace game {

using engine::Vec3;

namespace {

// In the desk's units: from the controller's node, which the screen may stand above the window's middle.
constexpr Vec3 kCashier{-0.15f, -0.15f, 0};  // where the cashier takes the money, and the change comes from
constexpr float kMostPrice = 99.9f;          // per unit: a price the counters can show

void SetNumber(const engine::NodeRef& counter, int value) {
    if (auto* number = counter ? counter->Get<SpriteNumber>() : nullptr) number->Set(value);
}

void EnableCollider(engine::Node& node, bool enabled) {
    if (auto* col = node.Get<engine::BoxCollider2D>()) col->enabled = enabled;
}

void Turn(engine::Node& node, float degrees) {
    Vec3 e = node.localEulerAngles();
    node.SetLocalEulerAngles({e.x, e.y, e.z + degrees});
}

void PlayDrop(int dollars) { SoundManager::PlaySound(dollars >= 5 ? "throwPaper" : "coin"); }

float StoredPrice() {
    float price = engine::SettingsStore::GetFloat("gasCost", 0);
    if (std::isfinite(price) && price >= 0 && price <= kMostPrice) return price;
    engine::Log::Error("CashController: gasCost {} is no price; charging nothing", price);
    return 0;
}

}  // namespace

int CashController::Value(const engine::Node& money) {
    if (money.CompareTag("10dollars")) return 10;
    if (money.CompareTag("5dollars")) return 5;
    if (money.CompareTag("2dollars")) return 2;
    if (money.CompareTag("1dollar")) return 1;
    return 0;
}

const engine::Resources::Template* CashController::TemplateFor(int dollars) const {
    switch (dollars) {
        case 10: return &Pref10dollars;
        case 5: return &Pref5dollars;
        case 2: return &Pref2dollars;
        case 1: return &Pref1dollar;
        default: return nullptr;
    }
}

void CashController::Init() {
    GlidePanel(ScreenEdge::Right + 0.4f, ScreenEdge::Right - 0.4f);
    if (PanelUp) {
        Vec3 at = PanelUp->position();
        StartRoutine(MoveGo(PanelUp, {at.x, 1.3f, at.z}, {at.x, 0.8f, at.z}));
    }
    CashExpected = int(StoredPrice() * GasStationController::kUnits);  // as the pump shows it
    SetNumber(CashExpectedCounter, CashExpected);
    ShowGived();
}

void CashController::Update() {
    if (!MoneyEnough) Pay();
    if (MoneyEnough) CollectChange();
}

void CashController::Pay() {
    Vec3 touch = engine::Camera::TouchWorld();
    if (CashGived < CashExpected && !ObjectInHand && engine::Input::touchDown()) {
        engine::Hit hit = engine::Physics2D::OverlapPoint(touch.xy());
        const engine::Resources::Template* copy = hit ? TemplateFor(Value(*hit.node)) : nullptr;
        if (copy && *copy) {
            if (engine::Node* money = engine::Instantiate(*copy, node(), hit.node->position(), {})) ObjectInHand = money->Ref();
            MoneyInHandDefaultPos = hit.node->position();
        }
    }
    if (ObjectInHand) ObjectInHand->SetPosition({touch.x, touch.y + 0.2f, touch.z + 5});
    if (ObjectInHand && engine::Input::touchUp()) {
        engine::Hit hit = engine::Physics2D::OverlapPoint(touch.xy());
        if (hit && hit.tag == "table") {
            StartRoutine(PlaceMoney(ObjectInHand, hit.node->Ref()));
        } else {
            StartRoutine(ThrowMoney(ObjectInHand));
        }
        ObjectInHand = {};
    }
    if (CashGived == CashExpected) {
        m_takeCash = StartRoutine(MonkeyTakeCash());
        MoneyEnough = true;
    } else if (CashGived > CashExpected) {
        MoneyEnough = true;
        if (Compare) Compare->SetLocalScale({-1, 1, 1});
        GlidePanel(ScreenEdge::Right - 0.4f, ScreenEdge::Right + 0.4f);
        m_takeCash = StartRoutine(MonkeyTakeCash());
    }
}

// Only the change laid out can be collected: the money paid is the cashier's, the panel's the
// shop's. A tapped coin is not counted twice while it flies away.
void CashController::CollectChange() {
    if (!engine::Input::touchDown() || !m_changeOut) return;
    engine::Hit hit = engine::Physics2D::OverlapPoint(engine::Camera::TouchWorld().xy());
    if (!hit || std::find(MoneyOnTable.begin(), MoneyOnTable.end(), hit.node->Ref()) == MoneyOnTable.end()) return;
    CashGived -= Value(*hit.node);
    EnableCollider(*hit.node, false);
    StartRoutine(ThrowMoney(hit.node->Ref()));
    ShowGived();
}

// The money counts as soon as it is let go over the table. On the table it takes no touches, so
// that the next bill can be dropped onto the pile and none is taken from it.
engine::Routine CashController::PlaceMoney(engine::NodeRef tr, engine::NodeRef table) {
    if (!tr || !table) co_return;
    int dollars = Value(*tr);
    CashGived += dollars;
    EnableCollider(*tr, false);
    Vec3 start = tr->position();
    Vec3 target = table->position() + Vec3{engine::Random::Range(0.1f, 0.3f), 0, -1};
    float spin = engine::Random::Range(5.f, 10.f);
    for (float s = 0; s < 1 && tr;) {
        co_await engine::EndOfFrame();
        if (!tr) co_return;
        tr->SetPosition(Vec3::Lerp(start, target, std::min(s, 1.f)));
        Turn(*tr, spin);
        s += 2 * engine::Time::deltaTime;
    }
    MoneyOnTable.push_back(tr);
    ShowGived();
    PlayDrop(dollars);
}

engine::Routine CashController::ThrowMoney(engine::NodeRef tr) {
    if (!tr) co_return;
    Vec3 start = tr->position(), target = MoneyInHandDefaultPos;
    for (float s = 0; s < 1;) {
        if (!tr) co_return;
        float k = std::min(s, 1.f);
        tr->SetPosition(Vec3::Lerp(start, target, k));
        Turn(*tr, 2);
        float scale = 1 + (0.2f - 1) * k;
        tr->SetLocalScale({scale, scale, scale});
        s += 2 * engine::Time::deltaTime;
        co_await engine::NextFrame();
    }
    if (!tr) co_return;
    PlayDrop(Value(*tr));
    tr->Destroy();
}

engine::Routine CashController::MonkeyTakeCash() {
    MoneyInHandDefaultPos = {ScreenEdge::Right + 0.2f, 0, 0};  // the change flies off to the right
    SetTakeMoney(true);
    co_await engine::Seconds(1);
    co_await SweepTable();
    SetTakeMoney(false);
    co_await engine::Seconds(1);
    if (CashGived == CashExpected) {
        if (ScenesManager::Manager) ScenesManager::Manager->NextScene();
        co_return;
    }
    co_await LayOutChange();
    while (!MoneyOnTable.empty()) {
        std::erase_if(MoneyOnTable, [](const engine::NodeRef& money) { return !money; });
        float s = 1 + 0.1f * std::sin(2 * float(engine::Time::time));
        for (engine::NodeRef& money : MoneyOnTable) money->SetLocalScale({s, s, s});
        co_await engine::NextFrame();
    }
    co_await engine::Seconds(1);
    if (ScenesManager::Manager) ScenesManager::Manager->NextScene();
}

// The cashier draws the money on the table in over a second and takes it.
engine::Routine CashController::SweepTable() {
    for (float s = 0; s < 1;) {
        float k = std::min(s, 1.f);
        for (engine::NodeRef& money : MoneyOnTable) {
            if (!money) continue;
            money->SetPosition(Vec3::Lerp(money->position(), node().TransformPoint(kCashier), k));
            money->SetLocalScale({1 - k, 1 - k, 1 - k});
            Turn(*money, 2);
        }
        s += engine::Time::deltaTime;
        co_await engine::NextFrame();
    }
    co_await engine::NextFrame();
    for (engine::NodeRef& money : MoneyOnTable)
        if (money) money->Destroy();
    MoneyOnTable.clear();
}

// The fewest pieces for 1 to 9 dollars: a five, then up to two twos, then a one.
engine::Routine CashController::LayOutChange() {
    int d = CashGived - CashExpected;
    if (d > 4) {
        AddChange(5);
        d -= 5;
    }
    if (d > 1) {
        AddChange(2);
        if (d >= 4) {
            AddChange(2);
            d -= 4;
        } else {
            d -= 2;
        }
    }
    if (d == 1) AddChange(1);
    m_changeOut = true;

    std::vector<engine::NodeRef> change = MoneyOnTable;
    for (engine::NodeRef& money : change) {
        Vec3 target = node().TransformPoint({engine::Random::Range(-0.2f, 0.2f), -engine::Random::Range(0.5f, 0.6f), 0});
        if (money) money->SetLocalEulerAngles({0, 0, engine::Random::Range(0.f, 360.f)});
        for (float s = 0; s < 1;) {
            s += engine::Time::deltaTime;
            float k = std::min(s, 1.f);
            if (money) {
                money->SetPosition(Vec3::Lerp(node().TransformPoint(kCashier), target, k));
                money->SetLocalScale({k, k, k});
            }
            co_await engine::NextFrame();
        }
    }
}

void CashController::AddChange(int dollars) {
    const engine::Resources::Template* copy = TemplateFor(dollars);
    engine::Node* money = copy && *copy ? engine::Instantiate(*copy, node(), node().TransformPoint(kCashier), {}) : nullptr;
    if (!money) return;
    money->SetLocalScale({0, 0, 0});
    EnableCollider(*money, true);
    MoneyOnTable.push_back(money->Ref());
}

void CashController::ShowGived() { SetNumber(CashGivedCounter, CashGived); }

engine::Routine CashController::MoveGo(engine::NodeRef tr, Vec3 startPos, Vec3 endPos) {
    for (float s = 0; s < 1;) {
        co_await engine::EndOfFrame();
        s += engine::Time::deltaTime;
        if (tr) tr->SetPosition(Vec3::Lerp(startPos, endPos, std::min(s, 1.f)));
    }
}

void CashController::GlidePanel(float fromX, float toX) {
    if (!Panel) return;
    Vec3 at = Panel->position();
    StartRoutine(MoveGo(Panel, {fromX, at.y, at.z}, {toX, at.y, at.z}));
}

void CashController::SetTakeMoney(bool value) {
    if (auto* animator = MonkeyAnim ? MonkeyAnim->Get<engine::Animator>() : nullptr) animator->SetBool("isTakeMoney", value);
}

}  // namespace game
