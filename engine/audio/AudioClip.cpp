#include "engine/audio/AudioClip.h"

#include <cmath>

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<int16_t> samples)
    : m_name(std::move(name)), m_samples(std::move(samples)) {}

double AudioClip::PositionAfter(double elapsed, bool loop) const {
    double len = length();
    if (len <= 0 || elapsed < 0) return 0;
    if (loop) return std::fmod(elapsed, len);
    return elapsed < len ? elapsed : 0;
}

}  // namespace engine
