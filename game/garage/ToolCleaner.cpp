#include "game/garage/ToolCleaner.h"

#include "engine/core/Time.h"
#include "engine/input/Camera.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/routine/Awaitables.h"
#include "engine/scene/Node.h"
#include "game/framework/ScenesManager.h"
#include "game/framework/ScreenEdge.h"
#include "game/framework/SoundManager.h"
#include "game/garage/WashTarget.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

constexpr float kCleanedAway = 0.3f;

}  // namespace

void ToolCleaner::ShowStream(bool shown) {
    if (Stream) Stream->SetActive(shown);
}

void ToolCleaner::OnHold() {
    Tool::OnHold();
    engine::Hit hit = WashTarget::UnderTip(*this);
    if (!hit) {
        ShowStream(false);
        return;
    }
    if (hit.tag != "web") return;

    ShowStream(true);
    if (engine::Node* web = hit.node->GetChild(0)) {
        web->SetLocalScale(web->localScale() * (1 - 0.25f * engine::Time::deltaTime));
        SoundManager::PlaySound("cleaner");
        if (web->localScale().x < kCleanedAway) {
            hit.node->Destroy();
            ++WebDestroyed;
            SoundManager::StopStream(0);
        }
    }
    if (WebDestroyed >= WebDestroyToWin) {
        ShowStream(false);
        WashTarget::ShowTick(*this);
        SoundManager::PlaySound("magic");
        StartShowArrow();
        NextTool();
    }
}

void ToolCleaner::OnRelease() {
    Tool::OnRelease();
    SoundManager::StopStream(0);
    ShowStream(false);
}

void ToolCleaner::StartShowArrow() {
    if (!ArrowNextScene || m_showArrow.IsRunning()) return;
    engine::Vec3 from = ArrowNextScene->position();
    m_showArrow = StartRoutine(ShowArrow(ArrowNextScene, from, {ScreenEdge::Right - 0.4f, from.y, from.z}));
}

engine::Routine ToolCleaner::ShowArrow(engine::NodeRef tr, engine::Vec3 startPos, engine::Vec3 endPos) {
    co_await engine::Seconds(2.5f);
    for (float progress = 0; progress < 1;) {
        progress += engine::Time::deltaTime;
        if (tr) tr->SetPosition(engine::Vec3::Lerp(startPos, endPos, std::min(progress, 1.f)));
        co_await engine::NextFrame();
    }
    while (tr) {
        float s = 2 + 0.1f * std::sin(4 * float(engine::Time::time));
        tr->SetLocalScale({s, s, s});
        if (engine::Input::touchUp()) {
            engine::Hit hit = engine::Physics2D::OverlapPoint(engine::Camera::TouchWorld().xy());
            if (hit && hit.tag == "trigger" && ScenesManager::Manager) {
                ScenesManager::Manager->NextRealScene();
                SoundManager::PlaySound("buttonNext");
                co_return;
            }
        }
        co_await engine::NextFrame();
    }
}

}  // namespace game
