#include "sdk/host/PelmarCenterTemplate.h"

#include "engine/input/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Node.h"
#include "sdk/ads/PelmarAds.h"
#include "sdk/host/PelmarCenter.h"
#include "sdk/ui/Fader.h"

namespace pelmar {

namespace {

// Wide enough for any window shape: the SDK camera shows 2 units of height.
constexpr engine::Vec2 kCurtainSize{8, 2.2f};

engine::Node* BuildRoot(engine::Node& parent) {
    engine::Node* root = parent.CreateChild("PelmarCenter");
    root->Add<PelmarCenter>();
    root->Add<PelmarAds>();

    engine::Node* layouts = root->CreateChild("Layouts");
    engine::Node* cameraNode = layouts->CreateChild("Camera");
    cameraNode->SetLocalPosition({0, 0, -10});
    auto& camera = cameraNode->Add<engine::Camera>();
    camera.orthographicSize = 1;
    camera.depth = 10;  // over the game

    engine::Node* faderNode = layouts->CreateChild("Fader");
    faderNode->SetLocalPosition({0, 0, -1});
    auto& sprite = faderNode->Add<engine::SpriteRenderer>(engine::Sprite::Load("Pelmar/UI/rect"), 1000);
    sprite.size = kCurtainSize;
    faderNode->Add<ui::Fader>().mh_sprite = &sprite;
    return root;
}

}  // namespace

void RegisterPelmarCenterTemplate() { engine::Resources::RegisterTemplate("Pelmar/PelmarCenter", BuildRoot); }

}  // namespace pelmar
