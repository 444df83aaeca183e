#include "engine/anim/ParticleSystem.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/testing/Sim.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

using namespace engine;

namespace {

ParticleSystem& MakeStars(engine::testing::Sim& sim, Vec3 at = {}) {
    Node* node = sim.root().CreateChild("star");
    node->SetPosition(at);
    auto& ps = node->Add<ParticleSystem>();
    ps.count = 12;
    ps.sprites = {"art/particles/star"};
    return ps;
}

std::vector<Vec3> BurstAfterOneSecond(uint64_t seed) {
    engine::testing::Sim sim({.dt = 0.25f, .seed = seed});
    auto& ps = MakeStars(sim);
    ps.lifetime = {2, 3};
    ps.speed = {0.5f, 2};
    ps.radius = 0.3f;
    ps.Play();
    sim.RunFor(1);
    std::vector<Vec3> out;
    for (const Particle& p : ps.particles()) out.push_back(p.position);
    return out;
}

}  // namespace

TEST(ParticleSystem, EachPlayEmitsABurstThatLivesItsLifetime) {
    engine::testing::Sim sim({.dt = 0.25f});
    auto& ps = MakeStars(sim);
    ps.lifetime = {1, 1};
    EXPECT_FALSE(ps.IsPlaying());
    ps.Play();
    EXPECT_EQ(ps.particles().size(), 12u);
    EXPECT_TRUE(ps.IsPlaying());
    sim.Step(2);
    ps.Play();  // a second burst while the first lives
    EXPECT_EQ(ps.particles().size(), 24u);
    sim.Step(2);  // the first burst reaches 1 s
    EXPECT_EQ(ps.particles().size(), 12u);
    sim.Step(2);
    EXPECT_TRUE(ps.particles().empty());
    EXPECT_FALSE(ps.IsPlaying());
}

TEST(ParticleSystem, LifetimesAreDrawnFromTheirRange) {
    engine::testing::Sim sim({.dt = 0.25f});
    auto& ps = MakeStars(sim);
    ps.count = 200;
    ps.lifetime = {1, 2};
    ps.Play();
    sim.Step(3);
    EXPECT_EQ(ps.particles().size(), 200u);  // none lives less than 1 s
    sim.Step(4);
    EXPECT_GT(ps.particles().size(), 0u);
    EXPECT_LT(ps.particles().size(), 200u);
    sim.Step(1);  // 2 s
    EXPECT_TRUE(ps.particles().empty());
}

TEST(ParticleSystem, ParticlesMoveInWorldSpaceFromTheEmissionPoint) {
    engine::testing::Sim sim({.dt = 0.25f});
    auto& ps = MakeStars(sim, {1, 2, 5});
    ps.count = 1;
    ps.lifetime = {10, 10};
    ps.speed = {0, 0};
    ps.gravity = {0, -4, 0};
    ps.angularVelocity = {90, 90};
    ps.Play();
    EXPECT_EQ(ps.particles()[0].position, (Vec3{1, 2, 5}));
    ps.node().SetPosition({-3, 0, 5});  // the emitter moves on; its particles do not
    sim.Step(2);
    const Particle& p = ps.particles()[0];
    EXPECT_FLOAT_EQ(p.position.x, 1);
    EXPECT_FLOAT_EQ(p.position.y, 2 - 0.25f - 0.5f);  // velocity -1 then -2, each for 0.25 s
    EXPECT_FLOAT_EQ(p.position.z, 5);
    EXPECT_FLOAT_EQ(p.rotation, 45);
}

TEST(ParticleSystem, DirectionsStayInsideTheConeAndSpeedsInsideTheirRange) {
    engine::testing::Sim sim;
    auto& ps = MakeStars(sim);
    ps.count = 300;
    ps.direction = {0, 1, 0};
    ps.coneAngle = 30;
    ps.speed = {1, 2};
    ps.Play();
    for (const Particle& p : ps.particles()) {
        float speed = p.velocity.Length();
        EXPECT_GE(speed, 1 - 1e-5f);
        EXPECT_LE(speed, 2 + 1e-5f);
        float fromUp = std::acos(std::clamp(p.velocity.y / speed, -1.f, 1.f)) * 180 / std::numbers::pi_v<float>;
        EXPECT_LE(fromUp, 30 + 1e-3f);
    }
}

TEST(ParticleSystem, SizeAndAlphaFollowAge) {
    engine::testing::Sim sim({.dt = 0.25f});
    auto& ps = MakeStars(sim);
    ps.count = 1;
    ps.lifetime = {1, 1};
    ps.startSize = {0.4f, 0.4f};
    ps.endSizeFactor = 0;
    ps.fadeOutTime = 0.5f;
    ps.colors = {Color{1, 0, 0, 0.8f}};
    ps.Play();
    sim.Step(2);
    EXPECT_FLOAT_EQ(ps.particles()[0].size, 0.2f);
    EXPECT_FLOAT_EQ(ps.particles()[0].color.a, 0.8f);
    sim.Step();
    EXPECT_FLOAT_EQ(ps.particles()[0].color.a, 0.4f);
    EXPECT_FLOAT_EQ(ps.particles()[0].color.r, 1);
}

TEST(ParticleSystem, SpritesAreCycledInOrderOrDrawnFromTheList) {
    engine::testing::Sim sim;
    auto& ps = MakeStars(sim);
    ps.sprites = {"a", "b", "c"};
    ps.count = 7;
    ps.Play();
    std::vector<std::string> names;
    for (const Particle& p : ps.particles()) names.push_back(p.sprite);
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c", "a", "b", "c", "a"}));

    ps.Clear();
    EXPECT_FALSE(ps.IsPlaying());
    ps.spriteOrder = ParticleSystem::SpriteOrder::Random;
    ps.count = 60;
    ps.Play();
    int a = 0;
    for (const Particle& p : ps.particles()) {
        EXPECT_TRUE(p.sprite == "a" || p.sprite == "b" || p.sprite == "c");
        a += p.sprite == "a";
    }
    EXPECT_GT(a, 0);
    EXPECT_LT(a, 60);
}

TEST(ParticleSystem, RateEmitsUntilStopAndLiveParticlesRunOut) {
    engine::testing::Sim sim({.dt = 0.25f});
    auto& ps = MakeStars(sim);
    ps.count = 0;
    ps.rate = 6;  // 1.5 per frame
    ps.lifetime = {1, 1};
    ps.Play();
    sim.Step(2);
    EXPECT_EQ(ps.particles().size(), 3u);
    ps.Stop();
    EXPECT_TRUE(ps.IsPlaying());
    sim.Step(2);
    EXPECT_EQ(ps.particles().size(), 3u);
    sim.Step(2);
    EXPECT_FALSE(ps.IsPlaying());
}

TEST(ParticleSystem, SameSeedSameBurst) {
    std::vector<Vec3> first = BurstAfterOneSecond(7);
    EXPECT_EQ(first.size(), 12u);
    EXPECT_EQ(first, BurstAfterOneSecond(7));
    EXPECT_NE(first, BurstAfterOneSecond(8));
}

TEST(ParticleSystem, WithoutSpritesNothingIsEmittedAndItIsLogged) {
    engine::testing::Sim sim;
    auto& ps = MakeStars(sim);
    ps.sprites.clear();
    Log::ClearHistory();
    ps.Play();
    EXPECT_FALSE(ps.IsPlaying());
    EXPECT_TRUE(Log::Contains("has no sprites"));
}
