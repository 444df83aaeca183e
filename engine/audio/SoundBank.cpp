#include "engine/audio/SoundBank.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/Synth.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>

namespace engine {

SoundBank SoundBank::FromText(std::string_view text, std::string_view origin) {
    SoundBank bank;
    auto list = nlohmann::json::parse(text, nullptr, false);
    if (list.is_discarded() || !list.is_object() || !list.contains("Sounds") || !list["Sounds"].is_array()) {
        Log::Error("audio: the sound list \"{}\" has no \"Sounds\" array", origin);
        return bank;
    }
    std::vector<std::pair<std::string, const nlohmann::json*>> recipes;
    size_t index = 0;
    for (const auto& record : list["Sounds"]) {
        ++index;
        if (!record.is_object() || !record.contains("key") || !record["key"].is_string() ||
            record["key"].get<std::string>().empty()) {
            Log::Error("audio: sound {} of \"{}\" has no key; left out", index, origin);
            continue;
        }
        auto key = record["key"].get<std::string>();
        if (std::any_of(recipes.begin(), recipes.end(), [&](const auto& r) { return r.first == key; })) {
            Log::Error("audio: the key \"{}\" repeats in \"{}\"; the first one is kept", key, origin);
            continue;
        }
        recipes.emplace_back(std::move(key), &record);
    }

    // Clips are independent, so they are made side by side; the list keeps its order.
    std::vector<std::shared_ptr<AudioClip>> made(recipes.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i; (i = next++) < recipes.size();) made[i] = Synth::Make(recipes[i].first, *recipes[i].second);
    };
    std::vector<std::thread> helpers(std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 8) - 1);
    for (auto& t : helpers) {
        try {
            t = std::thread(work);
        } catch (const std::system_error&) {
            break;  // fewer helpers; this thread still makes every clip that is left
        }
    }
    work();
    for (auto& t : helpers)
        if (t.joinable()) t.join();
    for (auto& clip : made)
        if (clip) bank.m_clips.push_back(std::move(clip));
    return bank;
}

SoundBank SoundBank::Load(std::string_view resourcePath) {
    auto text = Resources::LoadText(resourcePath);
    if (!text) {
        Log::Error("audio: no sound list at \"{}\"", resourcePath);
        return {};
    }
    return FromText(*text, resourcePath);
}

const SoundBank& SoundBank::Game() {
    static const SoundBank bank = Load("GameSoundList");
    return bank;
}

std::shared_ptr<const AudioClip> SoundBank::Find(std::string_view key) const {
    for (const auto& clip : m_clips)
        if (clip->name() == key) return clip;
    return nullptr;
}

}  // namespace engine
