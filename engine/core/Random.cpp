#include "engine/core/Random.h"

namespace engine {

std::mt19937_64 Random::s_gen{0x5eed};

void Random::Seed(uint64_t seed) { s_gen.seed(seed); }

float Random::Value() {
    // 24 bits of the generator over 2^24 - 1 steps, so 0 and 1 are both reachable.
    constexpr uint64_t kSteps = (1u << 24) - 1;
    return static_cast<float>(s_gen() % (kSteps + 1)) / static_cast<float>(kSteps);
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<int64_t>(s_gen() % span));
}

}  // namespace engine
