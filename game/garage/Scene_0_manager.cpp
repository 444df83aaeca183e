#include "game/garage/Scene_0_manager.h"

#include "engine/scene/Node.h"
#include "game/garage/BusSelect.h"

namespace game {

void Scene_0_manager::Init() {
    SingleSceneManager::Init();
    if (engine::Node* node = Bus.Get())
        if (auto* select = node->Get<BusSelect>()) select->Init();
}

}  // namespace game
