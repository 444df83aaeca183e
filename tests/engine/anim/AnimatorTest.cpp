#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/testing/Sim.h"

#include <gtest/gtest.h>

using namespace engine;
using Condition = Animator::Condition;

namespace {

// An animal: idling, walking on a trigger (x follows the walk cycle), running while a bool
// holds, a short happy jump back to idle.
class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() : sim({.dt = 0.25f}) {
        animal = sim.root().CreateChild("animal");
        animator = &animal->Add<Animator>();
        animator->AddState({"IDDLE", {}, true, 0});
        animator->AddState({"WALK", [](Node& n, float t) { n.SetLocalPosition({t, 0, 0}); }, true, 1});
        animator->AddState({"HAPPY", [](Node& n, float t) { n.SetLocalScale({1 + t, 1 + t, 1}); }, false, 0.5f});
        for (const char* name : {"IDDLE", "WALK", "HAPPY"}) animator->AddAnyStateTransition(name, {Condition::Trigger(name)});
        animator->AddTransition("HAPPY", "IDDLE", {Condition::End()});
        animator->AddState({"RUN", {}, true, 0});
        animator->AddAnyStateTransition("RUN", {Condition::Bool("isWalking", true)});
        animator->AddTransition("RUN", "IDDLE", {Condition::Bool("isWalking", false)});
        animator->AddTransition("WALK", "HAPPY", {Condition::Trigger("DROP"), Condition::Bool("carried", true)});
    }

    engine::testing::Sim sim;
    Node* animal = nullptr;
    Animator* animator = nullptr;
};

}  // namespace

TEST_F(AnimatorTest, TriggerChangesStateInTheNextUpdateAndIsConsumedOnce) {
    animator->SetTrigger("WALK");
    EXPECT_EQ(animator->CurrentState(), "IDDLE");
    sim.Step();
    EXPECT_EQ(animator->CurrentState(), "WALK");
    EXPECT_FALSE(animator->IsTriggerSet("WALK"));
    sim.Step(2);
    EXPECT_EQ(animator->CurrentState(), "WALK");
    EXPECT_FLOAT_EQ(animator->StateTime(), 0.75f);  // not restarted by a spent trigger

    animator->SetTrigger("WALK");  // a new trigger restarts the state
    sim.Step();
    EXPECT_FLOAT_EQ(animator->StateTime(), 0.25f);
}

TEST_F(AnimatorTest, LoopingMotionWrapsAtItsLengthAndOneShotStateEndsIntoItsNext) {
    animator->SetTrigger("WALK");
    sim.Step(5);  // 1.25 s into a 1 s cycle
    EXPECT_FLOAT_EQ(animal->localPosition().x, 0.25f);

    animator->SetTrigger("HAPPY");
    sim.Step(2);
    EXPECT_EQ(animator->CurrentState(), "HAPPY");
    EXPECT_FLOAT_EQ(animal->localScale().x, 1.5f);
    sim.Step();
    EXPECT_EQ(animator->CurrentState(), "IDDLE");
    EXPECT_FLOAT_EQ(animal->localScale().x, 1.5f);  // the last pose stays
}

TEST_F(AnimatorTest, BoolThatStaysTrueHoldsAStateWithoutRestartingIt) {
    animator->SetBool("isWalking", true);
    EXPECT_TRUE(animator->GetBool("isWalking"));
    EXPECT_FALSE(animator->GetBool("neverSet"));
    sim.Step(3);
    EXPECT_EQ(animator->CurrentState(), "RUN");
    EXPECT_FLOAT_EQ(animator->StateTime(), 0.75f);
    animator->SetBool("isWalking", false);
    sim.Step();
    EXPECT_EQ(animator->CurrentState(), "IDDLE");
}

TEST_F(AnimatorTest, TriggerNoTransitionUsesStaysSetUntilAllConditionsHoldOrItIsReset) {
    animator->SetTrigger("WALK");
    animator->SetTrigger("DROP");
    sim.Step(2);
    EXPECT_EQ(animator->CurrentState(), "WALK");
    EXPECT_TRUE(animator->IsTriggerSet("DROP"));  // "carried" is false

    animator->SetBool("carried", true);
    sim.Step();
    EXPECT_EQ(animator->CurrentState(), "HAPPY");
    EXPECT_FALSE(animator->IsTriggerSet("DROP"));

    animator->SetTrigger("DROP");
    animator->ResetTrigger("DROP");
    EXPECT_FALSE(animator->IsTriggerSet("DROP"));
}

TEST_F(AnimatorTest, RebindReturnsToTheEntryStateWithParametersCleared) {
    animator->SetTrigger("WALK");
    sim.Step();
    animator->SetBool("isWalking", true);
    animator->SetTrigger("HAPPY");
    animator->Rebind();
    EXPECT_EQ(animator->CurrentState(), "IDDLE");
    EXPECT_FALSE(animator->GetBool("isWalking"));
    sim.Step();
    EXPECT_EQ(animator->CurrentState(), "IDDLE");
}

TEST_F(AnimatorTest, TransitionToAnUnknownStateIsLoggedAndIgnored) {
    Log::ClearHistory();
    animator->AddAnyStateTransition("PANIC", {Condition::Trigger("PANIC")});
    animator->AddState({"WALK", {}, true, 0});
    EXPECT_TRUE(Log::Contains("unknown state 'PANIC'"));
    EXPECT_TRUE(Log::Contains("state 'WALK' is unnamed or already exists"));
    animator->SetTrigger("PANIC");
    sim.Step();
    EXPECT_EQ(animator->CurrentState(), "IDDLE");
}
