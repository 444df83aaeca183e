#include "game/framework/SoundList.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundBank.h"

namespace game {

SoundList SoundList::Load(std::string_view resourcePath) {
    SoundList list;
    engine::SoundBank bank = engine::SoundBank::Load(resourcePath);
    for (const auto& clip : bank.clips()) list.Sounds.push_back({clip->name(), clip});
    return list;
}

}  // namespace game
