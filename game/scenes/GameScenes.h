#pragma once

namespace engine {
class Scene;
}

namespace game {

// The scene builders and their build list: 0 "preloader", 1 "main", 2 "road".
void BuildPreloaderScene(engine::Scene& scene);
void BuildMainScene(engine::Scene& scene);
void BuildRoadScene(engine::Scene& scene);

void RegisterGameScenes();

}  // namespace game
