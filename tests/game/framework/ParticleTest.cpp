#include "engine/anim/ParticleSystem.h"
#include "engine/input/Camera.h"
#include "engine/scene/Node.h"
#include "engine/testing/Sim.h"
#include "game/framework/C_Particle.h"
#include "game/framework/ParticleDebugOverlay.h"

#include <gtest/gtest.h>

#include <vector>

using namespace game;

namespace {

// Six stars and six balloons whose every Play() leaves one long-lived particle, so a system's
// particle count is the number of times it was played. 100 frames a second.
class ParticleTest : public ::testing::Test {
protected:
    ParticleTest() {
        engine::Node* cameraNode = sim.root().CreateChild("Main Camera");
        cameraNode->SetPosition({0, 0, -10});
        cameraNode->Add<engine::Camera>();
        holder = sim.root().CreateChild("Particles");
        holder->SetPosition({0, 0, -2});
        particle = &holder->Add<C_Particle>();
        for (int i = 0; i < 6; ++i) {
            stars.push_back(&System("mh_particleStar", i));
            particle->mh_particleStar.push_back(stars.back()->node().Ref());
            balloons.push_back(&System("mh_particleBalon", i));
            particle->mh_particleBalon.push_back(balloons.back()->node().Ref());
        }
        particle->Init();
    }

    engine::ParticleSystem& System(const char* name, int i) {
        engine::Node* node = holder->CreateChild(name + std::to_string(i));
        node->SetLocalPosition({0, 0, 0.5f});
        auto& system = node->Add<engine::ParticleSystem>();
        system.count = 1;
        system.lifetime = {100, 100};
        system.speed = {0, 0};
        system.sprites = {"art/framework/star"};
        return system;
    }
    static std::vector<size_t> Plays(const std::vector<engine::ParticleSystem*>& systems) {
        std::vector<size_t> n;
        for (auto* s : systems) n.push_back(s->particles().size());
        return n;
    }
    using Counts = std::vector<size_t>;

    engine::testing::Sim sim{{.dt = 0.01f}};
    engine::Node* holder = nullptr;
    C_Particle* particle = nullptr;
    std::vector<engine::ParticleSystem*> stars, balloons;
};

}  // namespace

TEST_F(ParticleTest, InitSharesTheInstanceUntilItIsDestroyed) {
    EXPECT_EQ(C_Particle::mc_this, particle);
    holder->Destroy();
    sim.Step();
    EXPECT_EQ(C_Particle::mc_this, nullptr);
}

// Bursts at 0, 1.13, 1.63, 2.13 and 3.26 s; every burst at a random place in
// [-0.8, 0.8] x [-0.5, 0.5] at the star's own depth.
TEST_F(ParticleTest, SaluteFiresItsFiveBurstsOnScheduleAtRandomPlaces) {
    particle->f_PullSalut();
    EXPECT_EQ(Plays(stars), (Counts{1, 1, 1, 1, 1, 1}));
    sim.Step(112);
    EXPECT_EQ(Plays(stars), (Counts{1, 1, 1, 1, 1, 1}));
    sim.Step();  // 1.13 s
    EXPECT_EQ(Plays(stars), (Counts{1, 1, 1, 2, 2, 2}));
    sim.Step(50);  // 1.63 s
    EXPECT_EQ(Plays(stars), (Counts{2, 2, 2, 2, 2, 2}));
    sim.Step(50);  // 2.13 s
    EXPECT_EQ(Plays(stars), (Counts{2, 2, 2, 3, 3, 3}));
    particle->f_PullSalut();  // refused while it runs
    sim.Step(112);
    EXPECT_EQ(Plays(stars), (Counts{2, 2, 2, 3, 3, 3}));
    sim.Step();  // 3.26 s
    EXPECT_EQ(Plays(stars), (Counts{3, 3, 3, 4, 4, 4}));
    EXPECT_EQ(Plays(balloons), (Counts{0, 0, 0, 0, 0, 0}));

    for (auto* star : stars) {
        engine::Vec3 p = star->node().position();
        EXPECT_GE(p.x, -0.8f);
        EXPECT_LE(p.x, 0.8f);
        EXPECT_GE(p.y, -0.5f);
        EXPECT_LE(p.y, 0.5f);
        EXPECT_FLOAT_EQ(p.z, -1.5f);
    }
}

// After the delay, three star bursts 1.44 s apart with the balloons in the first; the sequence
// ends 1.44 s after the last burst, when it can be started again.
TEST_F(ParticleTest, StarsAndBalloonsBurstThreeTimesAfterTheDelay) {
    particle->f_PullStarAndBallons(0.5f);
    sim.Step(49);
    EXPECT_EQ(Plays(stars), (Counts{0, 0, 0, 0, 0, 0}));
    sim.Step();  // 0.5 s
    EXPECT_EQ(Plays(stars), (Counts{1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(Plays(balloons), (Counts{1, 1, 1, 1, 1, 1}));
    sim.Step(288);  // 3.38 s
    EXPECT_EQ(Plays(stars), (Counts{3, 3, 3, 3, 3, 3}));
    EXPECT_EQ(Plays(balloons), (Counts{1, 1, 1, 1, 1, 1}));

    sim.Step(143);
    particle->f_PullStarAndBallons(0);  // refused: 4.81 s, still running
    sim.Step(2);
    EXPECT_EQ(Plays(balloons), (Counts{1, 1, 1, 1, 1, 1}));
    particle->f_PullStarAndBallons(0);  // 4.83 s: over
    sim.Step();
    EXPECT_EQ(Plays(balloons), (Counts{2, 2, 2, 2, 2, 2}));
}

TEST_F(ParticleTest, PullPointPlaysEveryStarAtThatLocalPointKeepingItsDepth) {
    particle->f_PullPoint({0.3f, -0.2f});
    for (auto* star : stars) {
        EXPECT_EQ(star->node().localPosition(), (engine::Vec3{0.3f, -0.2f, 0.5f}));
        EXPECT_EQ(star->particles().size(), 1u);
    }
}

// The overlay's buttons are the 50 x 50 pixel squares with lower left corners at (50, 50),
// (150, 50) and (250, 50).
TEST_F(ParticleTest, DebugOverlayButtonsFireTheirEffects) {
    holder->Add<ParticleDebugOverlay>();
    sim.Step();
    for (int i = 0; i < 3; ++i) {
        engine::Node* button = holder->Find("ParticleDebugButton" + std::to_string(i));
        ASSERT_NE(button, nullptr);
        engine::Vec2 px = engine::Camera::main->WorldToScreen(button->position());
        EXPECT_NEAR(px.x, 75 + 100 * i, 0.01f);
        EXPECT_NEAR(px.y, 75, 0.01f);
    }

    sim.TapAt({320, 75});  // beside the buttons
    EXPECT_EQ(Plays(stars), (Counts{0, 0, 0, 0, 0, 0}));
    sim.TapAt({60, 95});
    EXPECT_EQ(Plays(stars), (Counts{1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(stars[0]->node().localPosition(), (engine::Vec3{0, 0, 0.5f}));
    sim.TapAt({175, 75});
    EXPECT_EQ(Plays(stars), (Counts{2, 2, 2, 2, 2, 2}));
    sim.TapAt({299, 51});
    sim.Step();  // the delay of 0 s ends in the next frame
    EXPECT_EQ(Plays(balloons), (Counts{1, 1, 1, 1, 1, 1}));
}
