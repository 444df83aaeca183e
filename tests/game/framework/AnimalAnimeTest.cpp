#include "engine/anim/Animator.h"
#include "engine/scene/Node.h"
#include "engine/testing/Sim.h"
#include "game/framework/C_AnimalAnime.h"

#include <gtest/gtest.h>

using namespace game;
using C_Enums::Anime;
using Condition = engine::Animator::Condition;

namespace {

// An animal whose animator enters a state of every trigger's name.
class AnimalAnimeTest : public ::testing::Test {
protected:
    AnimalAnimeTest() {
        engine::Node* animal = sim.root().CreateChild("animal");
        animator = &animal->Add<engine::Animator>();
        for (Anime a : {Anime::IDDLE, Anime::IDDLE_X, Anime::WALK, Anime::DROP, Anime::HAPPY}) {
            std::string name(C_Enums::AnimeName(a));
            animator->AddState({name, {}, true, 0});
            animator->AddAnyStateTransition(name, {Condition::Trigger(name)});
        }
        anime = &animal->Add<C_AnimalAnime>();
        anime->m_animator = animal->Ref();
    }

    engine::testing::Sim sim;
    engine::Animator* animator = nullptr;
    C_AnimalAnime* anime = nullptr;
};

}  // namespace

TEST_F(AnimalAnimeTest, PlayAnimeFromNoneFiresOnlyTheNewTriggerOneFrameLater) {
    anime->PlayAnime(Anime::WALK);
    EXPECT_FALSE(animator->IsTriggerSet("IDDLE_X"));
    EXPECT_FALSE(animator->IsTriggerSet("WALK"));
    EXPECT_EQ(anime->me_anime, Anime::NONE);
    sim.Step();
    EXPECT_TRUE(animator->IsTriggerSet("WALK"));
    EXPECT_EQ(anime->me_anime, Anime::WALK);
    sim.Step();
    EXPECT_EQ(animator->CurrentState(), "WALK");
}

TEST_F(AnimalAnimeTest, PlayAnimeFromAnotherStateLeavesThroughIddleXFirst) {
    anime->PlayAnime(Anime::WALK);
    sim.Step(2);
    anime->PlayAnime(Anime::HAPPY);
    EXPECT_TRUE(animator->IsTriggerSet("IDDLE_X"));
    EXPECT_FALSE(animator->IsTriggerSet("HAPPY"));
    anime->PlayAnime(Anime::DROP);  // refused: the first call still waits for its frame
    sim.Step();
    EXPECT_EQ(animator->CurrentState(), "IDDLE_X");
    EXPECT_TRUE(animator->IsTriggerSet("HAPPY"));
    sim.Step();
    EXPECT_EQ(animator->CurrentState(), "HAPPY");
    EXPECT_EQ(anime->me_anime, Anime::HAPPY);
    EXPECT_FALSE(animator->IsTriggerSet("DROP"));
}

TEST_F(AnimalAnimeTest, PlayFiresATriggerWithoutChangingTheStateAndResetRestartsTheAnimator) {
    anime->PlayAnime(Anime::WALK);
    sim.Step(2);
    anime->f_Play(Anime::DROP);
    EXPECT_TRUE(animator->IsTriggerSet("DROP"));
    EXPECT_EQ(anime->me_anime, Anime::WALK);

    anime->f_Reset();
    EXPECT_EQ(anime->me_anime, Anime::NONE);
    EXPECT_EQ(animator->CurrentState(), "IDDLE");
    EXPECT_FALSE(animator->IsTriggerSet("DROP"));
}
