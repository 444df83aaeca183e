#include "game/road/BusControl.h"

#include "engine/anim/AnimationPlayer.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Camera.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/routine/Awaitables.h"
#include "engine/scene/Node.h"
#include "game/framework/ScenesManager.h"
#include "game/framework/SoundManager.h"
#include "game/road/LerpMove.h"
#include "game/road/Minigame.h"
#include "game/road/Road.h"
#include "game/road/Tunnel.h"
#include "sdk/ui/ColliderForMainCameraGames.h"

#include <algorithm>
#include <cmath>

namespace game {

using engine::Node;
using engine::NodeRef;
using engine::Time;
using engine::Vec3;

namespace {

// The two driving lines: the bus's position and scale on each.
constexpr Vec3 kNearLine{-0.6f, -0.12f, 0};
constexpr Vec3 kFarLine{-0.45f, -0.05f, 0};
constexpr float kFarScale = 0.85f;
// Where obstacles appear, on each line, in the road screen's frame (the bus's parent).
constexpr Vec3 kSpawnNear{3, -0.63f, -0.1f};
constexpr Vec3 kSpawnFar{3, -0.45f, 0.5f};
constexpr float kSpawnFarScale = 0.8f;

constexpr float kButtonOffset = 0.4f;  // the side buttons' x from the right edge, hidden (+) and shown (-)
constexpr float kBehindRay = 1;        // crash, swerve, tunnel and puddle ray, backwards along the bus
constexpr float kTriggerRay = 2;       // road tasks ahead
constexpr float kStopLookAhead = 4;    // bus stops are looked for this far ahead...
constexpr float kStopRay = 0.5f;       // ...over this length
constexpr float kStopPassed = 1;       // a stop less than this ahead of the probe is passed
constexpr float kClearAhead = 8;       // obstacles appear only when nothing is this near ahead
constexpr float kPoolBackX = -5;       // spawned things this far left are removed

engine::Hit Ray(NodeRef from, Vec3 offset, float direction, float length) {
    if (!from) return {};
    return engine::Physics2D::Raycast((from->position() + offset).xy(), {direction, 0}, length);
}

bool IsOnNearLine(const Node& bus) { return std::abs(bus.localPosition().y - kNearLine.y) < 1e-3f; }

bool HasUnitScale(const Node& bus) { return std::abs(bus.localScale().x - 1) < 1e-4f; }

void SetColliderEnabled(NodeRef node, bool on) {
    if (auto* collider = node ? node->Get<engine::BoxCollider2D>() : nullptr) collider->enabled = on;
}

Minigame* TaskOf(NodeRef node) { return node ? node->Get<Minigame>() : nullptr; }

}  // namespace

Road* BusControl::TheRoad() const { return road ? road->Get<Road>() : nullptr; }

engine::AnimationPlayer* BusControl::Anim() const { return BusAnim ? BusAnim->Get<engine::AnimationPlayer>() : nullptr; }

void BusControl::SetWheelSpeed(float speed) const {
    if (engine::AnimationPlayer* anim = Anim()) anim->SetSpeed("busMoving", speed);
}

void BusControl::Init() {
    BusState = State::onStop;
    ScreenEdgePosition = engine::Camera::main ? engine::Camera::main->ScreenToWorld({float(engine::Screen::width), 0}) : Vec3{};
    MoveStartButton(true);
}

void BusControl::FinalMove() { StartRoutine(StartMovingFinal()); }

void BusControl::FullStop() { StartRoutine(StopMoving()); }

void BusControl::MoveStartButton(bool key) {
    SlideButton(BtnStartMove, true);
    if (StopKey) StopKey->SetActive(key);
    if (StartPedal) StartPedal->SetActive(!key);
}

void BusControl::SlideButton(NodeRef btn, bool in) {
    engine::RoutineHandle& slide = btn == BtnStopMove ? m_stopSlide : m_startSlide;
    slide.Stop();
    slide = StartRoutine(in ? ShowBtn(btn) : HideBtn(btn));
}

// --- The per-frame step ---------------------------------------------------------------------

void BusControl::Update() {
    switch (BusState) {
        case State::onStateChange: {
            engine::Hit hit = Ray(RayCastTarget, {}, -1, kBehindRay);
            if (hit && hit.tag == "water") MeetPuddle(*hit.node);
            break;
        }
        case State::onStop:  // the start button slides in during a crash's fade: it waits for the fade
            if (TouchBeganOn(BtnStartMove) && !ScenesManager::FlowIsChanging()) {
                SoundManager::PlaySound("starterKeyUse");
                BusState = State::onMove;
                m_startMoving = StartRoutine(StartMoving());
            }
            break;
        case State::onMove: Drive(); break;
        case State::onCrash: break;
    }
}

// The steps of a driving frame, in order. A step that ends the driving (a crash, a stop) ends
// the frame's step too.
void BusControl::Drive() {
    if (Road* r = TheRoad()) r->Move(SpeedMultiplier);
    MeetBehind();
    if (BusState != State::onMove) return;
    MeetTrigger();
    if (BusState != State::onMove) return;
    LookForBusStop();
    if (BusState != State::onMove) return;
    OnTouch();
    PassBusStop();
}

void BusControl::MeetBehind() {
    engine::Hit hit = Ray(RayCastTarget, {}, -1, kBehindRay);
    if (!hit) return;
    if (hit.tag == "barrier" && !onLineChange) {
        m_crash = StartRoutine(Crash(hit.node));
    } else if (hit.tag == "barrierCar" && !onLineChange) {
        m_changeLine = StartRoutine(ChangeLine());
    } else if (hit.tag == "tunnel") {
        auto* tunnel = TunnelMinigame ? TunnelMinigame->Get<Tunnel>() : nullptr;
        if (!tunnel) {
            engine::Log::Error("BusControl: a \"tunnel\" is met but the bus has no TunnelMinigame");
        } else if (tunnel->TimeToStop) {
            StartRoutine(StopMoving(hit.node));
        } else {
            tunnel->Activate();
        }
    } else if (hit.tag == "water") {
        MeetPuddle(*hit.node);
    }
}

// Each puddle starts the rain once: its hit area is switched off when met.
void BusControl::MeetPuddle(const Node& puddle) {
    if (Minigame* rain = TaskOf(DvornikiMinigame)) rain->Activate();
    SetColliderEnabled(&puddle, false);
}

void BusControl::MeetTrigger() {
    engine::Hit hit = Ray(RayCastTarget, {}, 1, kTriggerRay);
    if (!hit || hit.tag != "trigger") return;
    Minigame* task = TaskOf(hit.node);
    if (!task) {
        engine::Log::Error("BusControl: \"{}\" is tagged \"trigger\" but has no Minigame", hit.node->name());
        return;
    }
    if (engine::Random::Range(0.f, 1.f) < task->Probability) {
        task->Activate();
        StartRoutine(StopMoving(hit.node));
    } else {
        task->DeActivate();
    }
}

void BusControl::LookForBusStop() {
    if (BusStopForward) return;
    engine::Hit hit = Ray(RayCastTarget, {kStopLookAhead, 0, 0}, 1, kStopRay);
    if (!hit || hit.tag != "busStop") return;
    if (SomeoneLeavesAt(1)) {
        StartRoutine(StopMoving(hit.node));
    } else if (StayingPassangers() <= 3) {
        SlideButton(BtnStopMove, true);
        SoundManager::PlaySound("btnStopIn");
    }
    BusStopForward = hit.node;
    CreatePassangers();
    for (int& left : LeftToRide) --left;
}

void BusControl::OnTouch() {
    if (!engine::Input::touchDown()) return;
    engine::Hit hit = engine::Physics2D::OverlapPoint(engine::Camera::TouchWorld().xy());
    if (pelmar::ui::ColliderForMainCameraGames::IsBlocker(hit)) return;  // an SDK overlay's, not a line change
    if (!onLineChange && (!hit || (hit.tag != "button" && hit.tag != "Finish")))
        m_changeLine = StartRoutine(ChangeLine());
    if (hit && BtnStopMove && hit.node == BtnStopMove.Get() && BusStopForward) {
        StartRoutine(StopMoving(BusStopForward));
        SlideButton(BtnStopMove, false);
        SoundManager::PlaySound("btnStopPress");
    }
}

void BusControl::PassBusStop() {
    if (!BusStopForward || !RayCastTarget) return;
    if (BusStopForward->position().x < RayCastTarget->position().x + kStopPassed) {
        BusStopForward = {};
        SlideButton(BtnStopMove, false);
    }
}

bool BusControl::TouchBeganOn(NodeRef target) const {
    if (!engine::Input::touchDown() || !target) return false;
    return engine::Physics2D::OverlapPoint(engine::Camera::TouchWorld().xy()).node == target.Get();
}

// --- Driving routines -----------------------------------------------------------------------

engine::Routine BusControl::StartMoving() {
    SoundManager::PlaySound("busAxel", 2);
    SetColliderEnabled(BtnStartMove, false);
    SpeedMultiplier = 0;
    if (StopKey && StopKey->activeSelf()) {
        for (float t = 0; t < 1; t += Time::deltaTime) {
            StopKey->SetLocalEulerAngles({0, 0, -90 * StartAxel_y.Evaluate(t)});
            co_await engine::NextFrame();
        }
    } else {
        for (float t = 0; t < 1; t += 4 * Time::deltaTime) {
            float s = std::lerp(1.f, 0.8f, t);
            if (StartPedal) StartPedal->SetLocalScale({s, s, s});
            co_await engine::NextFrame();
        }
        for (float t = 0; t < 1; t += 4 * Time::deltaTime) {
            float s = std::lerp(0.8f, 1.f, t);
            if (StartPedal) StartPedal->SetLocalScale({s, s, s});
            co_await engine::NextFrame();
        }
        if (StartPedal) StartPedal->SetLocalScale({1, 1, 1});
    }
    SoundManager::StopStream(2);
    SlideButton(BtnStartMove, false);
    if (engine::AnimationPlayer* anim = Anim()) anim->Play();
    for (float t = 0; t < 1;) {
        t += 0.5f * Time::deltaTime;
        SpeedMultiplier = StartAxel_y.Evaluate(t);
        SetWheelSpeed(SpeedMultiplier);
        co_await engine::NextFrame();
    }
    StartBarierLoop();
    if (StopKey) StopKey->SetLocalEulerAngles({0, 0, 0});
    SoundManager::PlaySound("busRide", 2);
}

engine::Routine BusControl::ChangeLine() {
    SoundManager::PlaySound("changeLine");
    onLineChange = true;
    Node& bus = node();
    Vec3 fromPos = bus.localPosition();
    Vec3 fromScale = bus.localScale();
    bool toFar = IsOnNearLine(bus);
    Vec3 toPos = toFar ? Vec3{kFarLine.x, kFarLine.y, fromPos.z} : Vec3{kNearLine.x, kNearLine.y, fromPos.z};
    Vec3 toScale = toFar ? Vec3{kFarScale, kFarScale, kFarScale} : Vec3::One();
    for (float t = 0;;) {
        t += 2 * Time::deltaTime;
        bus.SetLocalPosition(ClampedLerp(fromPos, toPos, t));
        bus.SetLocalScale(ClampedLerp(fromScale, toScale, t));
        if (t >= 1) break;
        co_await engine::NextFrame();
    }
    onLineChange = false;
}

engine::Routine BusControl::Crash(NodeRef tr) {
    BusState = State::onCrash;
    for (float s = 1;;) {
        SpeedMultiplier = s;
        SetWheelSpeed(s);  // the wheels stop with the bus
        if (Road* r = TheRoad()) r->Move(s);
        s -= 2 * Time::deltaTime;
        if (s <= 0) break;
        co_await engine::NextFrame();
    }
    SetWheelSpeed(0);
    if (Explosion) Explosion->SetActive(true);
    SoundManager::PlaySound("placeWood");
    co_await engine::Seconds(0.2f);

    if (Explosion) Explosion->SetActive(false);
    SpeedMultiplier = 1;
    BusState = State::onStop;
    MoveStartButton(true);
    std::erase(ItemsPool, tr);
    if (tr) tr->Destroy();
    int station = int(engine::Random::Range(3.f, 4.99f));
    if (ScenesManager::Manager) ScenesManager::Manager->SwitchScene(station);
}

engine::Routine BusControl::StopMoving(NodeRef trigger) {
    BusState = State::onStateChange;
    bool atBusStop = trigger && trigger->CompareTag("busStop");
    Node& bus = node();
    for (float d = 1; d > 0;) {
        if (!trigger) break;  // the task went away: nothing to stop at
        d = trigger->position().x - bus.position().x;
        if (d < 2) {
            if (d < 0.5f) SoundManager::PlaySound("busStop", 2);
            SpeedMultiplier = 0.5f * std::max(d, 0.f);  // a trigger met behind the probe never backs the road
            if (atBusStop && !HasUnitScale(bus)) {
                float f = std::clamp(1 - 0.5f * d, 0.f, 1.f);
                bus.SetLocalPosition(ClampedLerp(bus.localPosition(), kNearLine, f));
                bus.SetLocalScale(ClampedLerp(bus.localScale(), Vec3::One(), f));
            }
            if (d < 0.1f) {
                SoundManager::StopStream(2);
                d = 0;
                if (atBusStop) {
                    bus.SetLocalPosition(kNearLine);
                    bus.SetLocalScale(Vec3::One());
                }
            }
        }
        SetWheelSpeed(SpeedMultiplier);
        if (Road* r = TheRoad()) r->Move(SpeedMultiplier);
        co_await engine::NextFrame();
    }
    if (engine::AnimationPlayer* anim = Anim()) anim->Stop();
    BusState = State::onStop;

    if (atBusStop) {
        if (BusStopForward) {
            StartRoutine(PassangerManager());
            BusStopForward = {};
        } else {
            MoveStartButton(false);
        }
        co_return;
    }
    if (trigger && !trigger->CompareTag("trigger") && !trigger->CompareTag("tunnel")) co_return;
    // A task that went away meanwhile (one without its partners removes itself) leaves the bus
    // its start button, as a finished one does.
    if (Minigame* task = TaskOf(trigger)) {
        task->StartTimer();
        while (trigger && !task->MinigameFinished) co_await engine::NextFrame();
    }
    MoveStartButton(false);
}

// The full stop: the bus brakes within SpeedMultiplier seconds and is held until the screen
// is left.
engine::Routine BusControl::StopMoving() {
    m_startMoving.Stop();
    m_crash.Stop();
    m_changeLine.Stop();
    onLineChange = false;
    if (Explosion) Explosion->SetActive(false);  // a crash cut short leaves no smoke behind
    SoundManager::PlaySound("busStop", 2);
    float s = SpeedMultiplier;
    BusState = State::onStateChange;
    for (; s > 0; s -= Time::deltaTime) {
        SpeedMultiplier = s;
        if (Road* r = TheRoad()) r->Move(s);
        SetWheelSpeed(s);
        co_await engine::NextFrame();
    }
    for (;;) {
        SetWheelSpeed(0);
        BusState = State::onStateChange;
        SpeedMultiplier = 0;
        SoundManager::StopStream(2);
        co_await engine::NextFrame();
    }
}

engine::Routine BusControl::StartMovingFinal() {
    SpeedMultiplier = 0;
    if (engine::AnimationPlayer* anim = Anim()) anim->Play();
    SetWheelSpeed(1);
    SoundManager::PlaySound("busRide", 2);
    for (int leg = 0; leg < 2; ++leg) {
        Vec3 from = node().localPosition();
        Vec3 to = from + Vec3{4, 0, 0};
        co_await LerpMove(&node(), from, to, 0.2f, true);
        if (leg == 0) {
            co_await engine::Seconds(2);
            SoundManager::StopStream(2);
        }
    }
}

// --- Buttons and obstacles ------------------------------------------------------------------

engine::Routine BusControl::ShowBtn(NodeRef btn) {
    if (!btn) co_return;
    SetColliderEnabled(btn, true);
    Vec3 p = btn->position();
    Vec3 hidden{ScreenEdgePosition.x + kButtonOffset, p.y, p.z};
    Vec3 shown{ScreenEdgePosition.x - kButtonOffset, p.y, p.z};
    co_await LerpMove(btn, hidden, shown, 1.5f);
    SetColliderEnabled(btn, true);
}

engine::Routine BusControl::HideBtn(NodeRef btn) {
    if (!btn) co_return;
    SetColliderEnabled(btn, false);
    Vec3 p = btn->position();
    if (p.x >= ScreenEdgePosition.x) {
        co_await engine::NextFrame();
        co_return;
    }
    Vec3 hidden{ScreenEdgePosition.x + kButtonOffset, p.y, p.z};
    Vec3 shown{ScreenEdgePosition.x - kButtonOffset, p.y, p.z};
    co_await LerpMove(btn, shown, hidden, 2);
    co_await engine::NextFrame();
}

void BusControl::StartBarierLoop() {
    if (!m_barierLoop.IsRunning()) m_barierLoop = StartRoutine(BarierLoop());
}

engine::Routine BusControl::BarierLoop() {
    while (BusState == State::onMove) {
        co_await engine::Seconds(3);
        CleanItemsPool();
        SpawnBarier();
    }
}

void BusControl::CleanItemsPool() {
    std::erase_if(ItemsPool, [](NodeRef item) {
        if (!item) return true;
        if (item->position().x >= kPoolBackX) return false;
        item->Destroy();
        return true;
    });
}

void BusControl::SpawnBarier() {
    if (BarierPrefs.empty() || !road) return;
    if (Ray(RayCastTarget, {}, 1, kClearAhead) || BusStopForward || engine::Random::Range(0, 6) > 4) return;
    int which = engine::Random::Range(0, int(BarierPrefs.size()));
    const Node* frame = node().parent();
    auto place = [frame](Vec3 at) { return frame ? frame->TransformPoint(at) : at; };
    Node* barier = engine::Instantiate(BarierPrefs[which], *road, place(kSpawnNear), {});
    if (!barier) return;
    if (engine::Random::Range(0, 2) != 0) {
        barier->SetPosition(place(kSpawnFar));
        barier->SetLocalScale({kSpawnFarScale, kSpawnFarScale, kSpawnFarScale});
    }
    ItemsPool.push_back(barier);
}

}  // namespace game
