#include "engine/anim/AnimationPlayer.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace engine {

void AnimationPlayer::AddClip(std::string name, float length, WrapMode wrap, Clip apply) {
    if (name.empty() || Find(name) >= 0 || !(length > 0) || !std::isfinite(length) || !apply) {
        Log::Error("AnimationPlayer on '{}': clip '{}' (length {}) is unnamed, repeated, empty or has a bad length; ignored",
                   node().name(), name, length);
        return;
    }
    m_clips.push_back({std::move(name), length, wrap, std::move(apply)});
}

void AnimationPlayer::Play() {
    if (m_clips.empty()) {
        Log::Error("AnimationPlayer on '{}': Play() without clips", node().name());
        return;
    }
    Play(m_clips.front().name);
}

bool AnimationPlayer::Play(std::string_view name) {
    int i = Find(name);
    if (i < 0) {
        Log::Error("AnimationPlayer on '{}': no clip '{}'", node().name(), name);
        return false;
    }
    if (IsPlaying(name)) return true;
    m_current = static_cast<size_t>(i);
    m_playing = true;
    m_normalised = 0;
    return true;
}

void AnimationPlayer::Stop() {
    m_playing = false;
    m_normalised = 0;
}

bool AnimationPlayer::IsPlaying(std::string_view name) const { return m_playing && m_clips[m_current].name == name; }

const std::string& AnimationPlayer::CurrentClip() const {
    static const std::string none;
    return m_playing ? m_clips[m_current].name : none;
}

void AnimationPlayer::SetSpeed(std::string_view name, float speed) {
    int i = Find(name);
    if (i < 0 || !std::isfinite(speed)) {
        Log::Error("AnimationPlayer on '{}': speed {} for clip '{}' refused", node().name(), speed, name);
        return;
    }
    m_clips[static_cast<size_t>(i)].speed = speed;
}

float AnimationPlayer::Speed(std::string_view name) const {
    int i = Find(name);
    return i < 0 ? 0 : m_clips[static_cast<size_t>(i)].speed;
}

void AnimationPlayer::Update() {
    if (!m_playing) return;
    const Entry& clip = m_clips[m_current];
    m_normalised += Time::deltaTime * clip.speed / clip.length;
    bool finished = false;
    if (clip.wrap == WrapMode::Loop) {
        m_normalised -= std::floor(m_normalised);
    } else {
        finished = (clip.speed > 0 && m_normalised >= 1) || (clip.speed < 0 && m_normalised <= 0);
        m_normalised = std::clamp(m_normalised, 0.f, 1.f);
    }
    clip.apply(node(), m_normalised);
    if (finished) m_playing = false;
}

int AnimationPlayer::Find(std::string_view name) const {
    for (size_t i = 0; i < m_clips.size(); ++i)
        if (m_clips[i].name == name) return static_cast<int>(i);
    return -1;
}

}  // namespace engine
