#pragma once
#include "engine/scene/Behaviour.h"
#include "engine/scene/NodeRef.h"

#include <array>
#include <map>
#include <memory>
#include <string>

namespace engine {
class AudioClip;
class AudioSource;
}

namespace game {

// Plays the game's music and effects on four streams, by key from the sound list:
//   0 one-shot effects (default), 1 music (loops), 2 vehicle loops, 3 road ambience loops.
// The music switch gates stream 1, the sound switch streams 0, 2 and 3. One instance for the
// whole run: its node and the players "soundSource0".."soundSource3" are kept across scenes.
// Every operation is static; a stream without a player ignores every call.
class SoundManager : public engine::Behaviour {
public:
    static std::map<std::string, std::shared_ptr<const engine::AudioClip>, std::less<>> SoundsDict;
    static std::array<engine::NodeRef, 4> soundSource;  // nodes holding the players of streams 0..3
    static bool firstStart;  // the sound list has not been loaded yet
    static bool m_isNusic;   // music enabled
    static bool m_isSound;   // sound effects enabled
    static SoundManager* mc_this;

    static SoundManager* _this() { return mc_this; }

    static void Init();  // creates the instance and its players once; later calls do nothing
    static void Set();   // reads the music and sound switches from the SDK again
    static void PlaySound(const std::string& key);  // on stream 0
    // Not restarted while the same clip plays on that stream; an unknown key plays "test" on 0.
    static void PlaySound(const std::string& key, int stream);
    static void PlayMusic();  // restarts stream 1's clip when music is enabled
    static void StopStream(int stream);
    static void SetVolume(int stream, float volume);  // 0..1, whatever the switches say

    static engine::AudioSource* Source(int stream);  // the player of a stream, or null

    void OnDestroy() override;
};

}  // namespace game
