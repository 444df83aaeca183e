#pragma once
#include <cstdint>
#include <random>

namespace engine {

// The engine's one source of randomness; a seed reproduces a run.
class Random {
public:
    static void Seed(uint64_t seed);
    static float Range(float minInclusive, float maxInclusive);  // both ends included
    static int Range(int minInclusive, int maxExclusive);        // upper end excluded; max <= min gives min
    static float Value();                                        // [0, 1]

private:
    static std::mt19937_64 s_gen;
};

}  // namespace engine
