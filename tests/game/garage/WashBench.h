#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Camera.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Node.h"
#include "engine/testing/Sim.h"
#include "game/framework/Button.h"
#include "game/framework/ScreenEdge.h"
#include "game/framework/SingleSceneManager.h"
#include "game/framework/SoundManager.h"
#include "game/framework/Tool.h"

#include <string>

namespace game::test {

// A washing tool on its button on an open screen, and spots to work on, at a frame time of 1/64 s
// (exact in binary: 64 frames make one second). The tool's tip lies exactly under the finger.
class WashBench {
public:
    static constexpr float kDt = 1.f / 64;

    WashBench() {
        SoundManager::m_isNusic = true;  // without the SDK the switches keep what earlier runs left
        SoundManager::m_isSound = true;
        engine::Node* cameraNode = sim.root().CreateChild("Main Camera");
        cameraNode->SetPosition({0, 0, -10});
        auto& camera = cameraNode->Add<engine::Camera>();
        camera.orthographicSize = 1;
        engine::Camera::main = &camera;
        SoundManager::Init();
        ScreenEdge::Init();

        engine::Node* screenNode = sim.root().CreateChild("Screen");
        screen = &screenNode->Add<SingleSceneManager>();
        view = screenNode->CreateChild("SceneGO");
        screen->SceneGO = view->Ref();
        engine::Node* buttonNode = view->CreateChild("Button");
        buttonNode->SetPosition({-1.2f, 0.6f, 0});
        button = &buttonNode->Add<Button>();
        button->Manager = screenNode->Ref();
        button->CheckGO = buttonNode->CreateChild("CheckGO");
        button->CheckGO->SetActive(false);
    }

    template <class T> T& MakeTool() {
        engine::Node* node = button->node().CreateChild("Tool");
        node->SetTag("tool");
        node->Add<engine::BoxCollider2D>().SetSize({0.3f, 0.2f});
        T& tool = node->Add<T>();
        tool.ParrentButton = button->node().Ref();
        tool.ToolGO = node->CreateChild("ToolGO");
        tool.ToolGO->SetActive(false);
        tool.RayCastTarget = node->CreateChild("RayCastTarget");
        tool.RayCastTarget->SetLocalPosition({0, -0.2f, 0});
        button->ButtonTool = node->Ref();
        return tool;
    }

    // A target: a white sprite node with a collider of `size` and a tag.
    engine::Node& Spot(const std::string& tag, engine::Vec3 at, engine::Vec2 size = {0.2f, 0.2f}) {
        engine::Node* node = view->CreateChild(tag);
        node->SetTag(tag);
        node->SetPosition(at);
        node->Add<engine::SpriteRenderer>();
        node->Add<engine::BoxCollider2D>().SetSize(size);
        return *node;
    }

    // A small round target the sponge makes and the hose rinses.
    static engine::Resources::Template Bubble() {
        return [](engine::Node& parent) {
            engine::Node* node = parent.CreateChild("Bubble");
            node->SetTag("bubble");
            node->Add<engine::BoxCollider2D>().SetSize({0.04f, 0.04f});
            return node;
        };
    }

    void Hold(Tool& tool, engine::Vec3 at) {
        tool.Activate();
        sim.PressWorld(at);
    }

    // The effect stream's clip while it plays, else "".
    static std::string Effect() {
        engine::AudioSource* source = SoundManager::Source(0);
        return source && source->IsPlaying() && source->clip ? source->clip->name() : "";
    }

    engine::testing::Sim sim{{.dt = kDt}};
    SingleSceneManager* screen = nullptr;
    engine::Node* view = nullptr;
    Button* button = nullptr;
};

}  // namespace game::test
