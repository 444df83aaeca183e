#include "game/framework/SingleSceneManager.h"

#include "engine/scene/Node.h"
#include "game/framework/SoundManager.h"

namespace game {

void SingleSceneManager::Init() {
    if (SceneGO) SceneGO->SetActive(true);
    SoundManager::PlaySound(MusicKey, 1);
}

void SingleSceneManager::Close() {
    if (SceneGO) SceneGO->SetActive(false);
}

}  // namespace game
