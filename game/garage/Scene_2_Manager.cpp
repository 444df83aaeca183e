#include "game/garage/Scene_2_Manager.h"

#include "engine/core/Random.h"
#include "engine/scene/Node.h"
#include "game/framework/Button.h"

namespace game {

namespace {

constexpr int kButtonCount = 4;
constexpr int kBackCount = 3;

}  // namespace

void Scene_2_Manager::Init() {
    SingleSceneManager::Init();
    for (int i = 0; i < kButtonCount && i < int(Buttons.size()); ++i) {
        if (Button* button = Buttons[i] ? Buttons[i]->Get<Button>() : nullptr) {
            button->node().SetActive(true);
            button->Init();
        }
    }
    int back = int(engine::Random::Range(0.f, 2.99f));
    if (back < int(Backs.size()) && back < kBackCount && Backs[back] && SceneGO) Backs[back](*SceneGO);
}

void Scene_2_Manager::NextButton() {
    if (CurrButton < int(Buttons.size())) ++CurrButton;
}

}  // namespace game
