#include "game/road/Chickens.h"

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/routine/Awaitables.h"
#include "engine/scene/Node.h"
#include "game/framework/SoundManager.h"
#include "game/road/LerpMove.h"

#include <cmath>

namespace game {

namespace {

using engine::Vec3;

constexpr float kStepAside = 0.1f;   // a scared chicken's step, either way
constexpr float kStepRate = 2;       // in 0.5 s
constexpr float kRunRate = 0.5f;     // in 2 s
constexpr float kResetX = -4;

// A chicken looks the way it goes; its picture faces left.
void Face(engine::Node& chicken, bool right) {
    Vec3 s = chicken.localScale();
    chicken.SetLocalScale({right ? -std::abs(s.x) : std::abs(s.x), s.y, s.z});
}

}  // namespace

void Chickens::Activate() {
    ChikensStartPos.clear();
    ChikensAnimator.clear();
    for (engine::NodeRef chicken : Chikens) {
        ChikensStartPos.push_back(chicken ? chicken->localPosition() : Vec3{});
        engine::Animator* animator = chicken ? chicken->GetInChildren<engine::Animator>(true) : nullptr;
        ChikensAnimator.push_back(animator ? &animator->node() : nullptr);
    }
}

void Chickens::DeActivate() { Activate(); }

void Chickens::StartTimer() {
    if (!m_minigame.IsRunning()) m_minigame = StartRoutine(StartMinigame());
}

engine::Routine Chickens::StartMinigame() {
    int onRoad = int(Chikens.size());
    Trigger(onRoad, "IDDLE");
    SoundManager::PlaySound("btnHornIn");
    MinigameFinished = false;
    SlideButton(BtnHorn, true);
    while (onRoad > 0) {
        if (PointerHeldOn("button")) {
            co_await Honk(onRoad);
            onRoad -= 2;
        }
        co_await engine::NextFrame();
    }
    SlideButton(BtnHorn, false);
    co_await engine::Seconds(1);
    MinigameFinished = true;
    SetColliderEnabled(false);
    co_await WaitAndReset(kResetX);
}

// One round of the horn: it sounds, the chickens on the road flutter twice, and the last two of
// them run off.
engine::Routine Chickens::Honk(int onRoad) {
    SoundManager::PlaySound("btnHornUse");
    for (float t = 0; t < 1; t += engine::Time::deltaTime) {
        float s = HornReaction.Evaluate(t);
        if (Horn) Horn->SetLocalScale({s, s, s});
        co_await engine::NextFrame();
    }
    if (Horn) Horn->SetLocalScale({1, 1, 1});

    SoundManager::PlaySound("chickensOut");
    Shuffle(onRoad);
    Trigger(onRoad, "WALK");
    co_await engine::Seconds(0.5f);
    Trigger(onRoad, "IDDLE");
    SoundManager::PlaySound("chickensOut");
    Shuffle(onRoad);
    co_await engine::Seconds(0.5f);

    SoundManager::PlaySound("chickensOut");
    RunOff(onRoad - 1);
    RunOff(onRoad - 2);
}

void Chickens::ResetTask() {
    SetColliderEnabled(true);
    MinigameFinished = false;
    for (size_t i = 0; i < Chikens.size() && i < ChikensStartPos.size(); ++i) {
        if (!Chikens[i]) continue;
        Chikens[i]->SetLocalPosition(ChikensStartPos[i]);
        Face(*Chikens[i], false);
    }
    Trigger(int(Chikens.size()), "IDDLE");
}

engine::Animator* Chickens::AnimatorOf(int chicken) const {
    if (chicken < 0 || chicken >= int(ChikensAnimator.size()) || !ChikensAnimator[chicken]) return nullptr;
    return ChikensAnimator[chicken]->Get<engine::Animator>();
}

void Chickens::Trigger(int count, const char* trigger) const {
    for (int i = 0; i < count; ++i)
        if (engine::Animator* animator = AnimatorOf(i)) animator->SetTrigger(trigger);
}

void Chickens::Shuffle(int count) {
    for (int i = 0; i < count && i < int(Chikens.size()); ++i) {
        engine::NodeRef chicken = Chikens[i];
        if (!chicken) continue;
        Vec3 from = chicken->localPosition();
        Vec3 to = from + Vec3{engine::Random::Range(-kStepAside, kStepAside), 0, 0};
        StartRoutine(LerpMove(chicken, from, to, kStepRate, true));
    }
}

void Chickens::RunOff(int chicken) {
    if (chicken < 0 || chicken >= int(Chikens.size()) || !Chikens[chicken]) return;
    engine::NodeRef runner = Chikens[chicken];
    Face(*runner, RunTo.x > runner->position().x);
    StartRoutine(LerpMove(runner, runner->position(), RunTo, kRunRate));
    if (engine::Animator* animator = AnimatorOf(chicken)) animator->SetTrigger("PANIC");
}

}  // namespace game
