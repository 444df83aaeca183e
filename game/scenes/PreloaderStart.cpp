#include "game/scenes/PreloaderStart.h"

#include "engine/scene/SceneManager.h"

namespace game {

void PreloaderStart::Start() { engine::SceneManager::Load(1); }

}  // namespace game
