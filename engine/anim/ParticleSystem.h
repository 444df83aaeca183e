#pragma once
#include "engine/core/Color.h"
#include "engine/core/Vec3.h"
#include "engine/scene/Behaviour.h"

#include <string>
#include <vector>

namespace engine {

// One live particle, in world space. The renderer draws `sprite` centred on `position`,
// `size` world units tall (width from the sprite's aspect), turned by `rotation`, tinted by `color`.
struct Particle {
    Vec3 position;          // world; z is the emitter's world z at emission
    Vec3 velocity;          // world units per second
    float rotation = 0;     // degrees about the view axis
    float angularVelocity = 0;  // degrees per second
    float size = 1;         // current drawn height, world units
    float startSize = 1;
    Color color;            // current tint, alpha included
    Color startColor;
    std::string sprite;     // resource name of the sprite
    float age = 0;          // seconds since emission
    float lifetime = 1;     // seconds; the particle is removed when age reaches it
};

// Bursts of sprite particles (stars, balloons, sparks). Play() emits `count` particles at the
// node's world position; every further Play() adds another burst, also while earlier ones live.
// With `rate` > 0 it also emits continuously until Stop(). Particles are advanced in Update()
// by the frame time and live in world space: moving the node later does not move them.
// Ranges are {min, max} with both ends included, drawn with engine::Random.
class ParticleSystem : public Behaviour {
public:
    struct Range {
        float min = 0, max = 0;
    };
    enum class SpriteOrder { Cycle, Random };

    // Emission.
    int count = 10;                 // particles per Play()
    float rate = 0;                 // particles per second while playing; 0: bursts only
    float radius = 0;               // particles start within this distance of the node (xy plane)
    Range lifetime{1, 1};           // seconds
    Range speed{1, 1};              // world units per second
    Vec3 direction{0, 1, 0};        // cone axis, world space (xy plane)
    float coneAngle = 180;          // half angle of the cone in degrees; 180: every direction
    Vec3 gravity{0, 0, 0};          // world units per second squared
    Range startSize{0.2f, 0.2f};    // world units
    float endSizeFactor = 1;        // size at the end of life relative to the start size
    Range startRotation{0, 0};      // degrees
    Range angularVelocity{0, 0};    // degrees per second
    std::vector<Color> colors;      // each particle takes one at random; empty: white
    float fadeOutTime = 0;          // seconds before death over which alpha falls to 0
    std::vector<std::string> sprites;  // sprite resource names; empty: nothing is emitted
    SpriteOrder spriteOrder = SpriteOrder::Cycle;
    int sortingOrder = 0;           // as SpriteRenderer: drawn by world z, then this, then tree order

    void Play();    // emits a burst and, with `rate` > 0, keeps emitting
    void Stop();    // ends emission; live particles run out their life
    void Clear();   // removes every live particle
    bool IsPlaying() const { return m_emitting || !m_particles.empty(); }
    bool IsEmitting() const { return m_emitting; }

    const std::vector<Particle>& particles() const { return m_particles; }

    void Update() override;

private:
    void Emit(int n);
    Particle MakeParticle();

    std::vector<Particle> m_particles;
    bool m_emitting = false;
    float m_emitCarry = 0;   // fraction of a particle owed by continuous emission
    size_t m_nextSprite = 0;
};

}  // namespace engine
