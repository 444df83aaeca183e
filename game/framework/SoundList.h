#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class AudioClip;
}

namespace game {

// One keyed sound of the sound list.
struct soundContainer {
    std::string key;
    std::shared_ptr<const engine::AudioClip> sound;
};

// The game's sound list, a resource whose clips are synthesised from recipes when it is read.
class SoundList {
public:
    std::vector<soundContainer> Sounds;

    // A missing resource, or records that cannot be read, are logged and left out.
    static SoundList Load(std::string_view resourcePath);
};

}  // namespace game
