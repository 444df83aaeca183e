#include "game/garage/ToolSpray.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Time.h"
#include "engine/scene/Node.h"
#include "game/framework/SoundManager.h"
#include "game/garage/WashTarget.h"

namespace game {

namespace {

constexpr float kSoakedAway = 0.5f;

engine::ParticleSystem* Mist(const engine::NodeRef& stream) {
    return stream ? stream->Get<engine::ParticleSystem>() : nullptr;
}

}  // namespace

void ToolSpray::OnHold() {
    Tool::OnHold();
    engine::Hit hit = WashTarget::UnderTip(*this);
    if (!hit || hit.tag != "dirt") return;

    engine::ParticleSystem* mist = Mist(Stream);
    if (mist && !mist->IsPlaying()) mist->Play();
    SoundManager::PlaySound("spray");
    float alpha = WashTarget::Alpha(*hit.node) - engine::Time::deltaTime / 6;
    WashTarget::SetAlpha(*hit.node, alpha);
    if (alpha < kSoakedAway) {
        hit.node->Destroy();
        ++BubblesDestroyed;
        SoundManager::StopStream(0);
    }
    if (BubblesDestroyed >= BubblesDestroyToWin) {
        NextTool();
        SoundManager::StopStream(0);
        if (mist) mist->Stop();
    }
}

void ToolSpray::OnRelease() {
    Tool::OnRelease();
    SoundManager::StopStream(0);
}

}  // namespace game
