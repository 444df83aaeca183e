#pragma once
#include "engine/resources/Resources.h"
#include "game/framework/SingleSceneManager.h"

#include <vector>

namespace game {

// The outside wash: the chosen bus and eight tool buttons in two groups of four. Finishing the
// fourth button slides the second group in and the first one out. The screen never moves the
// flow on itself: its last tool does.
class Scene_1_Manager : public SingleSceneManager {
public:
    static constexpr int kGroupSize = 4;

    std::vector<engine::NodeRef> Buttons;           // nodes holding a Button; entries 0 to 7 are used
    int CurrButton = 0;                             // finished buttons
    std::vector<engine::Resources::Template> Buses;  // the bus picture of each bus index

    void Init() override;        // base; group 1 slides in; the picture of "busSelected"
    void NextButton() override;  // counts a finished button; the fourth brings group 2
    void HideButton() override;  // slides out the group on screen (the wheel choice's panel takes over)

private:
    void InitGroup(int first);
    void HideGroup(int first);
};

}  // namespace game
