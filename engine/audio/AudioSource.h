#pragma once
#include "engine/scene/Component.h"

#include <memory>

namespace engine {

class AudioClip;

// A player on a node: one clip at a time through the current Mixer. The sound stops when the
// source is destroyed.
class AudioSource : public Component {
public:
    ~AudioSource() override;

    std::shared_ptr<const AudioClip> clip;  // a new clip is heard at the next Play()
    bool loop = false;                      // read by Play()

    float volume() const { return m_volume; }
    void SetVolume(float volume);  // clamped to 0..1 (NaN ignored); a playing sound follows at once

    void Play();  // the clip from the start, cutting off what this source played
    void Stop();
    bool IsPlaying() const;
    double time() const;  // seconds into the playing clip; 0 when silent

private:
    float m_volume = 1;
};

}  // namespace engine
