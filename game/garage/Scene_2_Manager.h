#pragma once
#include "engine/resources/Resources.h"
#include "game/framework/SingleSceneManager.h"

#include <vector>

namespace game {

// The inside cleaning, the last station of "main": one of three bus interiors at random and
// four tool buttons. Its last tool, the cobweb cleaner, leads to the road.
class Scene_2_Manager : public SingleSceneManager {
public:
    std::vector<engine::NodeRef> Buttons;           // nodes holding a Button; entries 0 to 3 are used
    std::vector<engine::Resources::Template> Backs;  // the interiors; entries 0 to 2 are used
    int CurrButton = 0;                             // finished buttons

    void Init() override;        // base; the buttons slide in; a random interior
    void NextButton() override;  // counts a finished button
};

}  // namespace game
