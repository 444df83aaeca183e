#include "engine/audio/NullMixer.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"

namespace engine {

void NullMixer::Play(const AudioSource& source) {
    if (!source.clip) {
        m_voices.erase(&source);
        return;
    }
    m_voices[&source] = Voice{source.clip, Time::time, source.loop, source.volume()};
}

void NullMixer::Stop(const AudioSource& source) { m_voices.erase(&source); }

bool NullMixer::IsPlaying(const AudioSource& source) const { return Sounding(source) != nullptr; }

double NullMixer::Position(const AudioSource& source) const {
    const Voice* v = Sounding(source);
    return v ? v->clip->PositionAfter(Time::time - v->start, v->loop) : 0;
}

void NullMixer::SetVolume(const AudioSource& source, float volume) {
    auto it = m_voices.find(&source);
    if (it != m_voices.end()) it->second.volume = volume;
}

float NullMixer::VolumeOf(const AudioSource& source) const {
    const Voice* v = Sounding(source);
    return v ? v->volume : 0;
}

const NullMixer::Voice* NullMixer::Sounding(const AudioSource& source) const {
    auto it = m_voices.find(&source);
    if (it == m_voices.end()) return nullptr;
    const Voice& v = it->second;
    double len = v.clip->length();
    if (len <= 0) return nullptr;
    if (!v.loop && Time::time - v.start >= len) return nullptr;
    return &v;
}

}  // namespace engine
