#include "game/garage/ToolWash.h"

#include "engine/core/Random.h"
#include "engine/input/Camera.h"
#include "engine/scene/Node.h"
#include "game/framework/Button.h"
#include "game/framework/SingleSceneManager.h"
#include "game/framework/SoundManager.h"
#include "game/garage/WashTarget.h"

#include <algorithm>

namespace game {

namespace {

constexpr float kBubbleDepth = 0.2f;

// The open view of the screen that owns the tool's button, where the foam lives.
engine::Node* ScreenView(const Tool& tool) {
    auto* button = tool.ParrentButton ? tool.ParrentButton->Get<Button>() : nullptr;
    auto* screen = button && button->Manager ? button->Manager->Get<SingleSceneManager>() : nullptr;
    return screen && screen->SceneGO ? screen->SceneGO.Get() : nullptr;
}

}  // namespace

void ToolWash::OnHold() {
    Tool::OnHold();
    engine::Hit hit = WashTarget::UnderTip(*this);
    if (!hit) return;
    if (hit.tag != "bus") {
        SoundManager::StopStream(0);
        return;
    }
    SoundManager::PlaySound("wash");
    CreateBubble();
    if (++BubbleCount > BubbleToWin) {
        NextTool();
        SoundManager::StopStream(0);
    }
}

void ToolWash::OnRelease() {
    Tool::OnRelease();
    SoundManager::StopStream(0);
}

void ToolWash::CreateBubble() {
    std::erase_if(BubblesInGame, [](const engine::NodeRef& bubble) { return !bubble; });  // rinsed away
    if (int(BubblesInGame.size()) < PoolSize) {
        engine::Node* view = ScreenView(*this);
        if (!view || !Bubbles || !RayCastTarget) return;
        engine::Vec3 tip = RayCastTarget->position();
        float angle = engine::Random::Range(-360.f, 360.f);
        engine::Node* bubble = engine::Instantiate(Bubbles, *view, {tip.x, tip.y, kBubbleDepth}, {0, 0, angle});
        if (bubble) BubblesInGame.push_back(bubble->Ref());
        return;
    }
    if (BubblesInGame.empty()) return;  // a pool of no bubbles
    engine::NodeRef oldest = BubblesInGame.front();
    BubblesInGame.erase(BubblesInGame.begin());
    BubblesInGame.push_back(oldest);
    engine::Vec3 touch = engine::Camera::TouchWorld();
    oldest->SetPosition({touch.x, touch.y, kBubbleDepth});
}

}  // namespace game
