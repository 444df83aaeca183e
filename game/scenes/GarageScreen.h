#pragma once

namespace engine {
class Node;
}

namespace game {

class ScenesManager;
class Scene_0_manager;

// The garage, the start screen of "main": a warm garage room with the bus choice, its arrows
// ("Garage/NextArrow", "Garage/PrevArrow") and confirm button ("Garage/BtnNextScene"), the coin
// counter and the extra buttons, which it registers with the flow. Laid out for the window's
// shape at build time.
Scene_0_manager& AddGarageScreen(engine::Node& root, ScenesManager& flow);

}  // namespace game
