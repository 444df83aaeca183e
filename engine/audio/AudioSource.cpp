#include "engine/audio/AudioSource.h"

#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioSource::~AudioSource() { Mixer::Current().Stop(*this); }

void AudioSource::SetVolume(float volume) {
    if (std::isnan(volume)) return;
    m_volume = std::clamp(volume, 0.f, 1.f);
    Mixer::Current().SetVolume(*this, m_volume);
}

void AudioSource::Play() { Mixer::Current().Play(*this); }

void AudioSource::Stop() { Mixer::Current().Stop(*this); }

bool AudioSource::IsPlaying() const { return Mixer::Current().IsPlaying(*this); }

double AudioSource::time() const { return Mixer::Current().Position(*this); }

}  // namespace engine
