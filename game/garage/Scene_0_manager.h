#pragma once
#include "engine/scene/NodeRef.h"
#include "game/framework/SingleSceneManager.h"

namespace game {

// The garage screen: opening it starts the bus choice.
class Scene_0_manager : public SingleSceneManager {
public:
    engine::NodeRef Bus;  // node with the BusSelect

    void Init() override;
};

}  // namespace game
