#pragma once
#include "engine/scene/Behaviour.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Named clips played one at a time (a wheel spin, a jack rising). A clip is a function of
// normalised time 0..1 applied to the node each frame while it plays:
//   player.AddClip("busMoving", 0.5f, AnimationPlayer::WrapMode::Loop, SpinWheels);
//   player.Play();                       // the first clip added is the default clip
//   player.SetSpeed("busMoving", 0.3f);  // each clip keeps its own speed, also while stopped
// Play of the clip that is playing goes on from where it is; any other Play starts from 0.
class AnimationPlayer : public Behaviour {
public:
    using Clip = std::function<void(Node& node, float normalisedTime)>;
    enum class WrapMode { Once, Loop };  // Once: stops at its end (or at 0 when played backwards)

    // A clip with a length in seconds (> 0). A repeated name or a bad length is logged and ignored.
    void AddClip(std::string name, float length, WrapMode wrap, Clip apply);
    bool HasClip(std::string_view name) const { return Find(name) >= 0; }

    void Play();                      // the default clip
    bool Play(std::string_view name); // stops any other clip; an unknown name is logged, false
    void Stop();                      // stops and rewinds; the node keeps its last pose
    bool IsPlaying() const { return m_playing; }
    bool IsPlaying(std::string_view name) const;
    const std::string& CurrentClip() const;  // the playing clip, empty when none plays
    float NormalizedTime() const { return m_normalised; }

    // Playback speed of a clip: 1 is its length, 0 holds it, below 0 plays it backwards.
    void SetSpeed(std::string_view name, float speed);  // an unknown name is logged
    float Speed(std::string_view name) const;           // unknown: 0

    void Update() override;

private:
    struct Entry {
        std::string name;
        float length;
        WrapMode wrap;
        Clip apply;
        float speed = 1;
    };

    int Find(std::string_view name) const;

    std::vector<Entry> m_clips;
    size_t m_current = 0;
    bool m_playing = false;
    float m_normalised = 0;
};

}  // namespace engine
