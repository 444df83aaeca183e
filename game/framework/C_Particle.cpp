#include "game/framework/C_Particle.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Random.h"
#include "engine/routine/Awaitables.h"
#include "engine/scene/Node.h"

namespace game {

C_Particle* C_Particle::mc_this = nullptr;

namespace {

void Play(engine::NodeRef system) {
    if (!system) return;
    if (auto* particles = system->Get<engine::ParticleSystem>()) particles->Play();
}

// A random place on screen for a burst: x in [-0.8, 0.8], y in [-0.5, 0.5], depth kept.
void PlaceAtRandom(engine::NodeRef system) {
    if (!system) return;
    engine::Vec3 p = system->position();
    float x = engine::Random::Range(-0.8f, 0.8f);
    float y = engine::Random::Range(-0.5f, 0.5f);
    system->SetPosition({x, y, p.z});
}

}  // namespace

void C_Particle::Init() { mc_this = this; }

void C_Particle::OnDestroy() {
    if (mc_this == this) mc_this = nullptr;
}

void C_Particle::f_PullPoint(engine::Vec2 pos) {
    for (engine::NodeRef star : mh_particleStar) {
        if (!star) continue;
        star->SetLocalPosition({pos.x, pos.y, star->localPosition().z});
        Play(star);
    }
}

void C_Particle::f_PullSalut() {
    if (m_pullSalut.IsRunning()) return;
    m_pullSalut = StartRoutine(PullSalut());
}

void C_Particle::f_PullStarAndBallons(float delay) {
    if (m_pullStarAndBallons.IsRunning()) return;
    m_pullStarAndBallons = StartRoutine(PullStarAndBallons(delay));
}

// Stars named by index; an index the scene data does not have is skipped.
void C_Particle::PullStars(std::initializer_list<size_t> stars) {
    for (size_t i : stars) {
        if (i >= mh_particleStar.size()) continue;
        PlaceAtRandom(mh_particleStar[i]);
        Play(mh_particleStar[i]);
    }
}

void C_Particle::PullAllStars() {
    for (engine::NodeRef star : mh_particleStar) {
        PlaceAtRandom(star);
        Play(star);
    }
}

engine::Routine C_Particle::PullSalut() {
    PullAllStars();
    co_await engine::Seconds(1.13f);
    PullStars({3, 4, 5});
    co_await engine::Seconds(0.5f);
    PullStars({0, 1, 2});
    co_await engine::Seconds(0.5f);
    PullStars({3, 4, 5});
    co_await engine::Seconds(1.13f);
    PullAllStars();
}

engine::Routine C_Particle::PullStarAndBallons(float delay) {
    co_await engine::Seconds(delay);
    for (int burst = 0; burst < 3; ++burst) {
        for (size_t i = 0; i < mh_particleStar.size(); ++i) {
            PlaceAtRandom(mh_particleStar[i]);
            Play(mh_particleStar[i]);
            if (burst == 0 && i < mh_particleBalon.size()) Play(mh_particleBalon[i]);
        }
        co_await engine::Seconds(1.44f);
    }
}

}  // namespace game
