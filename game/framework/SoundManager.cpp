#include "game/framework/SoundManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "game/framework/SoundList.h"
#include "sdk/host/PelmarCenter.h"

#include <string>

namespace game {

std::map<std::string, std::shared_ptr<const engine::AudioClip>, std::less<>> SoundManager::SoundsDict;
std::array<engine::NodeRef, 4> SoundManager::soundSource;
bool SoundManager::firstStart = true;
bool SoundManager::m_isNusic = true;
bool SoundManager::m_isSound = true;
SoundManager* SoundManager::mc_this = nullptr;

void SoundManager::Init() {
    if (mc_this) return;
    engine::Node* node = engine::World::Current().sceneRoot().CreateChild("SoundManager");
    node->KeepAcrossScenes();
    mc_this = &node->Add<SoundManager>();
    Set();

    for (int stream = 0; stream < 4; ++stream) {
        engine::Node* player = node->CreateChild("soundSource" + std::to_string(stream));
        auto& source = player->Add<engine::AudioSource>();
        source.loop = stream != 0;
        if (stream == 1) source.SetVolume(0);
        soundSource[stream] = player;
    }

    if (firstStart) {
        firstStart = false;
        for (auto& [key, sound] : SoundList::Load("GameSoundList").Sounds) SoundsDict[key] = sound;
    }

    auto music = SoundsDict.find("musicStart");
    if (m_isNusic && music != SoundsDict.end()) {
        engine::AudioSource* source = Source(1);
        source->clip = music->second;
        source->SetVolume(0.5f);
        source->Play();
    }
}

void SoundManager::Set() {
    pelmar::IPelmarCenter* sdk = pelmar::PelmarCenter::_this();
    if (!sdk) {
        engine::Log::Warn("SoundManager.Set: the SDK is not running; the switches stay as they are");
        return;
    }
    m_isNusic = sdk->GetMusic();
    m_isSound = sdk->GetSound();
}

void SoundManager::PlaySound(const std::string& key) { PlaySound(key, 0); }

void SoundManager::PlaySound(const std::string& key, int stream) {
    engine::AudioSource* source = Source(stream);
    if (!source || !(stream == 1 ? m_isNusic : m_isSound)) return;
    auto it = SoundsDict.find(key);
    if (it == SoundsDict.end()) {
        engine::Log::Info("SoundManager: no sound \"{}\"", key);
        if (SoundsDict.count("test")) PlaySound("test", 0);
        return;
    }
    if (source->IsPlaying() && source->clip == it->second) return;
    source->clip = it->second;
    source->Play();
}

void SoundManager::PlayMusic() {
    engine::AudioSource* source = Source(1);
    if (source && m_isNusic) source->Play();
}

void SoundManager::StopStream(int stream) {
    if (engine::AudioSource* source = Source(stream)) source->Stop();
}

void SoundManager::SetVolume(int stream, float volume) {
    if (engine::AudioSource* source = Source(stream)) source->SetVolume(volume);
}

engine::AudioSource* SoundManager::Source(int stream) {
    if (stream < 0 || stream >= static_cast<int>(soundSource.size())) return nullptr;
    engine::Node* node = soundSource[stream].Get();
    return node ? node->Get<engine::AudioSource>() : nullptr;
}

void SoundManager::OnDestroy() {
    if (mc_this == this) mc_this = nullptr;
}

}  // namespace game
