#pragma once
#include "engine/scene/Behaviour.h"
#include "engine/scene/NodeRef.h"
#include "game/framework/C_Enums.h"

namespace engine {
class Animator;
}

namespace game {

// Fires the named animation triggers of an animal.
class C_AnimalAnime : public engine::Behaviour {
public:
    engine::NodeRef m_animator;                    // the animal's object, carrying its Animator
    C_Enums::Anime me_anime = C_Enums::Anime::NONE;  // the state last set by PlayAnime

    void f_Play(C_Enums::Anime animeType);  // fires the trigger; me_anime is left as it is
    void f_Reset();                         // me_anime = NONE; the animal is switched off and on
    // Leaves the current state through "IDDLE_X" (unless NONE), then fires the new trigger one
    // frame later. Refused while an earlier call is still waiting for its frame.
    void PlayAnime(C_Enums::Anime animeType);

private:
    engine::Routine IEPlayAnime(C_Enums::Anime animeType);
    engine::Animator* Animator() const;

    engine::RoutineHandle m_playAnime;
};

}  // namespace game
