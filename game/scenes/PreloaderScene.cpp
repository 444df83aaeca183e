#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/PreloaderStart.h"
#include "game/scenes/SceneParts.h"

namespace game {

void BuildPreloaderScene(engine::Scene& scene) {
    AddGameCamera(scene.root());
    scene.root().CreateChild("Preloader")->Add<PreloaderStart>();
}

}  // namespace game
