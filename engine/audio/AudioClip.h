#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A sound ready to play: mono 16-bit PCM at kFrequency samples per second, named by its key in
// the sound list. Immutable once made; sources and mixers share it.
class AudioClip {
public:
    static constexpr int kFrequency = 44100;

    AudioClip(std::string name, std::vector<int16_t> samples);

    const std::string& name() const { return m_name; }
    const std::vector<int16_t>& samples() const { return m_samples; }
    double length() const { return double(m_samples.size()) / kFrequency; }  // seconds

    // Where a sound started `elapsed` seconds ago is now: wraps when looping, 0 once it is over.
    double PositionAfter(double elapsed, bool loop) const;

private:
    std::string m_name;
    std::vector<int16_t> m_samples;
};

}  // namespace engine
