#pragma once
#include "engine/scene/Behaviour.h"

namespace game {

// The preloader's only job: load the garage scene.
class PreloaderStart : public engine::Behaviour {
public:
    void Start() override;
};

}  // namespace game
