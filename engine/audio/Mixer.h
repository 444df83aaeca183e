#pragma once
#include <memory>

namespace engine {

class AudioSource;

// Where AudioSources make sound. The app installs a backend at start (SdlMixer with a sound card,
// nothing in headless runs and tests, where the NullMixer stands in). Sources call the current
// mixer; install it before the first source plays. Main thread only.
class Mixer {
public:
    virtual ~Mixer() = default;

    // Starts the source's clip from the beginning with its loop flag and volume, cutting off what
    // the source played before. A source without a clip falls silent.
    virtual void Play(const AudioSource& source) = 0;
    virtual void Stop(const AudioSource& source) = 0;
    virtual bool IsPlaying(const AudioSource& source) const = 0;
    virtual double Position(const AudioSource& source) const = 0;  // seconds into the clip; 0 when silent
    virtual void SetVolume(const AudioSource& source, float volume) = 0;  // takes effect at once

    static Mixer& Current();
    static void Install(std::unique_ptr<Mixer> mixer);  // nullptr goes back to the null mixer
};

}  // namespace engine
