#include "engine/anim/ParticleSystem.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.f;

float Draw(ParticleSystem::Range r) { return Random::Range(r.min, r.max); }

// Size and tint follow from the particle's age.
void Refresh(Particle& p, float endSizeFactor, float fadeOutTime) {
    float life = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.f, 1.f) : 1.f;
    p.size = p.startSize * (1 + (endSizeFactor - 1) * life);
    float fade = fadeOutTime > 0 ? std::clamp((p.lifetime - p.age) / fadeOutTime, 0.f, 1.f) : 1.f;
    p.color = p.startColor.WithAlpha(p.startColor.a * fade);
}
}  // namespace

void ParticleSystem::Play() {
    Emit(count);
    m_emitting = rate > 0;
}

void ParticleSystem::Stop() {
    m_emitting = false;
    m_emitCarry = 0;
}

void ParticleSystem::Clear() { m_particles.clear(); }

void ParticleSystem::Update() {
    float dt = Time::deltaTime;
    for (Particle& p : m_particles) p.age += dt;
    std::erase_if(m_particles, [](const Particle& p) { return p.age >= p.lifetime; });
    for (Particle& p : m_particles) {
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
        Refresh(p, endSizeFactor, fadeOutTime);
    }
    if (m_emitting) {
        m_emitCarry += rate * dt;
        int n = static_cast<int>(m_emitCarry);
        m_emitCarry -= static_cast<float>(n);
        Emit(n);
    }
}

void ParticleSystem::Emit(int n) {
    if (n <= 0) return;
    if (sprites.empty()) {
        Log::Warn("ParticleSystem on '{}' has no sprites; nothing is emitted", node().name());
        return;
    }
    for (int i = 0; i < n; ++i) m_particles.push_back(MakeParticle());
}

Particle ParticleSystem::MakeParticle() {
    Particle p;
    float spawnAngle = Random::Range(0.f, 360.f) * kDegToRad;
    float spawnDistance = radius * std::sqrt(Random::Value());
    p.position = node().position() + Vec3{std::cos(spawnAngle), std::sin(spawnAngle), 0} * spawnDistance;

    float axis = std::atan2(direction.y, direction.x);
    float heading = axis + Random::Range(-coneAngle, coneAngle) * kDegToRad;
    p.velocity = Vec3{std::cos(heading), std::sin(heading), 0} * Draw(speed);

    p.rotation = Draw(startRotation);
    p.angularVelocity = Draw(angularVelocity);
    p.startSize = Draw(startSize);
    p.startColor = colors.empty() ? Color::White() : colors[static_cast<size_t>(Random::Range(0, static_cast<int>(colors.size())))];
    if (spriteOrder == SpriteOrder::Random) {
        p.sprite = sprites[static_cast<size_t>(Random::Range(0, static_cast<int>(sprites.size())))];
    } else {
        p.sprite = sprites[m_nextSprite % sprites.size()];
        m_nextSprite = (m_nextSprite + 1) % sprites.size();
    }
    p.lifetime = Draw(lifetime);
    Refresh(p, endSizeFactor, fadeOutTime);
    return p;
}

}  // namespace engine
