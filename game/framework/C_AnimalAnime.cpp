#include "game/framework/C_AnimalAnime.h"

#include "engine/anim/Animator.h"
#include "engine/routine/Awaitables.h"
#include "engine/scene/Node.h"

namespace game {

using C_Enums::Anime;

engine::Animator* C_AnimalAnime::Animator() const {
    return m_animator ? m_animator->Get<engine::Animator>() : nullptr;
}

void C_AnimalAnime::f_Play(Anime animeType) {
    if (auto* animator = Animator()) animator->SetTrigger(C_Enums::AnimeName(animeType));
}

void C_AnimalAnime::f_Reset() {
    me_anime = Anime::NONE;
    if (!m_animator) return;
    m_animator->SetActive(false);
    m_animator->SetActive(true);
}

void C_AnimalAnime::PlayAnime(Anime animeType) {
    if (m_playAnime.IsRunning()) return;
    m_playAnime = StartRoutine(IEPlayAnime(animeType));
}

engine::Routine C_AnimalAnime::IEPlayAnime(Anime animeType) {
    if (me_anime != Anime::NONE) f_Play(Anime::IDDLE_X);
    co_await engine::NextFrame();
    me_anime = animeType;
    f_Play(animeType);
}

}  // namespace game
