#include "game/garage/ToolDry.h"

#include "engine/scene/Node.h"
#include "game/framework/SoundManager.h"
#include "game/garage/WashTarget.h"

namespace game {

void ToolDry::OnHold() {
    Tool::OnHold();
    engine::Hit hit = WashTarget::UnderTip(*this);
    if (hit && hit.tag == "water" && WashTarget::MovedSince(prevPosition)) {
        SoundManager::PlaySound("dry");
        if (WashTarget::Rub(*hit.node, 2) && ++BubblesDestroyed >= BubblesDestroyToWin) {
            WashTarget::ShowTick(*this);
            SoundManager::StopStream(0);
            SoundManager::PlaySound("magic");
            NextTool();
        }
    }
    prevPosition = WashTarget::TouchScreen();
}

void ToolDry::OnRelease() {
    Tool::OnRelease();
    SoundManager::StopStream(0);
}

}  // namespace game
