#include "game/garage/DomkratController.h"

#include "engine/anim/AnimationPlayer.h"
#include "engine/core/Time.h"
#include "engine/input/Camera.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/routine/Awaitables.h"
#include "engine/scene/Node.h"
#include "game/framework/DragAndDrop.h"
#include "game/framework/ScenesManager.h"
#include "game/framework/ScreenEdge.h"
#include "game/framework/SoundManager.h"

#include <algorithm>
#include <cmath>

namespace game {

using engine::Input;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr int kRoadScreen = 2;
constexpr float kTilt = 6.5f;        // degrees the lifted bus leans
constexpr float kCrankLength = 1000;  // pixels of cranking from bottom to top
constexpr float kMaxStep = 10;       // pixels a frame counts at most

DragAndDrop* Dad(const engine::NodeRef& node) { return node ? node->Get<DragAndDrop>() : nullptr; }

bool Dropped(const engine::NodeRef& node) {
    DragAndDrop* dad = Dad(node);
    return !dad || dad->onDrop;
}

engine::AnimationPlayer* Player(const engine::NodeRef& node) {
    return node ? node->Get<engine::AnimationPlayer>() : nullptr;
}

}  // namespace

void DomkratController::Init() {
    if (!m_control.IsRunning()) m_control = StartRoutine(DomkratControl());
}

void DomkratController::SlideIn(const engine::NodeRef& tr, float fromX, float toX) {
    if (!tr) return;
    Vec3 at = tr->position();
    StartRoutine(MoveGo(tr, {fromX, at.y, at.z}, {toX, at.y, at.z}));
}

// Once a dropped item's glide has ended, the item is set on its place itself, so that the jack
// stands under the bus and the wheel sits on its hub wherever the glide was aimed.
void DomkratController::SettleOn(const engine::NodeRef& item, const engine::NodeRef& place) {
    if (item && place) item->SetPosition(place->position());
}

engine::Routine DomkratController::DomkratControl() {
    float left = ScreenEdge::Left;
    // 1. The jack comes in; the broken wheel is on the hub and the new one waits where the jack was.
    SoundManager::PlaySound("sidePanelIn");
    if (BrokenWheel && WheelSocket) BrokenWheel->SetPosition(WheelSocket->position());
    Vec3 wheelWaits = DomkratGo ? DomkratGo->position() : Vec3{};
    if (NewWheel) NewWheel->SetPosition(wheelWaits);
    if (DomkratRotor) DomkratRotor->SetActive(false);
    if (WheelSocket) WheelSocket->SetActive(false);
    if (DomkratHighlight) DomkratHighlight->SetActive(true);
    SlideIn(DomkratGo, left - 0.4f, left + 0.4f);
    co_await engine::Seconds(1);

    // 2. The jack is dragged to its place; only its place takes it.
    if (DragAndDrop* jack = Dad(DomkratDAD)) jack->Init();
    while (!Dropped(DomkratDAD)) {
        if (DomkratHighlight) {
            float s = 1 + 0.1f * float(std::sin(2 * engine::Time::time));
            DomkratHighlight->SetLocalScale({s, s, s});
        }
        co_await engine::NextFrame();
    }
    SoundManager::PlaySound("trashCanIn");
    if (DomkratHighlight) DomkratHighlight->SetActive(false);
    co_await engine::Seconds(1);
    SettleOn(DomkratGo, DomkratHighlight);

    // 3. Up.
    co_await Crank(true);

    // 4. The broken wheel is pulled off: dragged over empty space it flies away.
    if (WheelSocket) WheelSocket->SetActive(true);
    if (DragAndDrop* wheel = Dad(BrokenWheelDAD)) wheel->Init();
    StartRoutine(ArrowEffect());
    while (!Dropped(BrokenWheelDAD)) {
        DragAndDrop* wheel = Dad(BrokenWheelDAD);
        if (wheel->onDrag && !engine::Physics2D::OverlapPoint(engine::Camera::TouchWorld().xy()))
            wheel->ThrowAway({-3, 0, 0});
        co_await engine::NextFrame();
    }
    co_await engine::Seconds(1);

    // 5. The new wheel comes in on the floor (it leans with the bus, which has lifted it) and
    // is put on the hub.
    if (NewWheel) NewWheel->SetPosition(wheelWaits);
    SlideIn(NewWheel, left - 0.4f, left + 0.4f);
    co_await engine::Seconds(1);
    if (DragAndDrop* wheel = Dad(NewWheelDAD)) wheel->Init();
    while (!Dropped(NewWheelDAD)) co_await engine::NextFrame();
    SoundManager::PlaySound("trashCanIn");
    co_await engine::Seconds(1);
    SettleOn(NewWheel, WheelSocket);

    // 6. Down.
    co_await Crank(false);

    // 7. The jack leaves, in front of everything; it is put back at its own depth once away.
    if (DomkratGo) {
        Vec3 at = DomkratGo->position();
        engine::RoutineHandle away = StartRoutine(MoveGo(DomkratGo, {at.x, at.y, at.z - 5}, {left - 0.4f, at.y, at.z - 5}));
        co_await engine::Seconds(1);
        co_await away;
        if (DomkratGo) DomkratGo->SetPosition({left - 0.4f, at.y, at.z});
    }

    // 8.
    if (ScenesManager::Manager) ScenesManager::Manager->SwitchScene(kRoadScreen);
}

// Turning the crank: its picture follows the progress t, the bus leans with it and the jack's
// clip runs at the cranking speed. Only a pointer held on the crank cranks.
engine::Routine DomkratController::Crank(bool up) {
    const char* clip = up ? "domkratUp" : "domkratDown";
    if (DomkratRotor) {
        DomkratRotor->SetActive(true);
        DomkratRotor->SetLocalScale({up ? 1.f : -1.f, 1, 1});
    }
    float t = 0;
    PrevMousePos = Vec3{Input::touchPosition().x, Input::touchPosition().y, 0};
    if (auto* anim = Player(DomkratAnim)) {
        anim->Play(clip);
        anim->SetSpeed(clip, 0);
    }
    while (t < 1) {
        if (DomkratRotor) DomkratRotor->SetLocalEulerAngles({0, 0, (up ? -180 : 180) * t});
        Vec2 pointer = Input::touchPosition();
        if (Input::touchHeld()) {
            engine::Hit hit = engine::Physics2D::OverlapPoint(engine::Camera::TouchWorld().xy());
            auto* anim = Player(DomkratAnim);
            if (hit.tag == "trigger") {
                SoundManager::PlaySound("metalBridge");
                float m = Input::touchDown() ? 0 : CrankMove(up, pointer);
                PrevMousePos = Vec3{pointer.x, pointer.y, 0};
                t += m / kCrankLength;
                float lift = std::min(t, 1.f);
                if (Bus) Bus->SetLocalEulerAngles({0, 0, up ? -kTilt * lift : -kTilt + kTilt * lift});
                if (anim) anim->SetSpeed(clip, m / 16.5f);
            } else if (anim) {
                anim->SetSpeed(clip, 0);
            }
        }
        co_await engine::NextFrame();
    }
    if (DomkratRotor) DomkratRotor->SetActive(false);
    co_await engine::Seconds(1);
}

// The pointer's movement since the last cranking frame along the crank's turn, in pixels:
// clockwise lifts, counter-clockwise lowers, and a movement the other way counts nothing. A
// touch that has just come down counts nothing either: it has not moved on the crank yet.
float DomkratController::CrankMove(bool up, Vec2 pointer) const {
    Vec2 pivot = engine::Camera::main ? engine::Camera::main->WorldToScreen(DomkratRotor->position()) : Vec2{};
    Vec2 r = pointer - pivot;
    Vec2 d = pointer - Vec2{PrevMousePos.x, PrevMousePos.y};
    float radius = r.Length();
    if (radius < 1) return 0;
    float counterClockwise = (r.x * d.y - r.y * d.x) / radius;
    return std::clamp(up ? -counterClockwise : counterClockwise, 0.f, kMaxStep);
}

engine::Routine DomkratController::ArrowEffect() {
    int count = int(WheelRemove.size());
    for (int i = 0; count > 0; i = (i + 1) % count) {
        if (Dropped(BrokenWheelDAD)) {
            for (const engine::NodeRef& frame : WheelRemove)
                if (frame) frame->SetActive(false);
            co_return;
        }
        if (WheelRemove[i]) WheelRemove[i]->SetActive(true);
        if (const engine::NodeRef& before = WheelRemove[(i + count - 1) % count]; before && count > 1) before->SetActive(false);
        co_await engine::Seconds(0.5f);
    }
}

engine::Routine DomkratController::MoveGo(engine::NodeRef tr, Vec3 startPos, Vec3 endPos) {
    for (float t = 0; t < 1; t += engine::Time::deltaTime) {
        if (!tr) co_return;
        tr->SetPosition(Vec3::Lerp(startPos, endPos, std::min(t, 1.f)));
        co_await engine::NextFrame();
    }
}

}  // namespace game
