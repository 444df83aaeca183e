#include "game/scenes/GameScenes.h"

#include "engine/scene/SceneManager.h"

namespace game {

void RegisterGameScenes() {
    engine::SceneManager::Register(0, "preloader", BuildPreloaderScene);
    engine::SceneManager::Register(1, "main", BuildMainScene);
    engine::SceneManager::Register(2, "road", BuildRoadScene);
}

}  // namespace game
