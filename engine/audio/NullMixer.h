#pragma once
#include "engine/audio/Mixer.h"

#include <memory>
#include <unordered_map>

namespace engine {

class AudioClip;

// The mixer of headless runs and tests: no sound card, the same observable state. A clip counts
// as playing for its length in game time (Time::time); a looping one until it is stopped.
class NullMixer : public Mixer {
public:
    void Play(const AudioSource& source) override;
    void Stop(const AudioSource& source) override;
    bool IsPlaying(const AudioSource& source) const override;
    double Position(const AudioSource& source) const override;
    void SetVolume(const AudioSource& source, float volume) override;

    float VolumeOf(const AudioSource& source) const;  // the volume the mixer applies; 0 when silent

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        double start = 0;
        bool loop = false;
        float volume = 1;
    };
    const Voice* Sounding(const AudioSource& source) const;

    std::unordered_map<const AudioSource*, Voice> m_voices;
};

}  // namespace engine
