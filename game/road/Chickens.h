#pragma once
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Vec3.h"
#include "engine/scene/NodeRef.h"
#include "game/road/Minigame.h"

#include <vector>

namespace engine {
class Animator;
}

namespace game {

// Chickens on the road, met through "trigger" (a declined draw leaves the trigger on, so it is
// drawn again the next frame). When the bus stands, the horn button slides in; each press (or
// each round while it is held) scares the chickens, and the last two of those still on the road
// run off it. The bus goes on when all are gone; the chickens are back once the task has
// scrolled to x <= -4. Chikens holds an even number of chickens, at least 2.
class Chickens : public Minigame {
public:
    engine::NodeRef BtnHorn;  // the horn button, tagged "button"
    engine::NodeRef Horn;     // the horn picture that pulses
    std::vector<engine::NodeRef> Chikens;
    std::vector<engine::NodeRef> ChikensAnimator;  // the node with each chicken's Animator, from Activate
    std::vector<engine::Vec3> ChikensStartPos;     // each chicken's local position, from Activate
    engine::AnimationCurve HornReaction;           // over [0, 1]: the horn's scale while it sounds
    engine::Vec3 RunTo{1, -1.5f, 0};               // where a frightened chicken runs: off the road, out of sight

    void Activate() override;    // records the chickens' start poses
    void DeActivate() override;  // as Activate; the trigger stays on
    void StartTimer() override;  // the horn game

private:
    engine::Routine StartMinigame();
    engine::Routine Honk(int onRoad);
    void ResetTask() override;  // x <= -4: the chickens back, the trigger on again
    engine::Animator* AnimatorOf(int chicken) const;
    void Trigger(int count, const char* trigger) const;
    void Shuffle(int count);    // the first `count` chickens step aside a little
    void RunOff(int chicken);

    engine::RoutineHandle m_minigame;
};

}  // namespace game
