#include "sdk/ui/ColliderForMainCameraGames.h"

#include "engine/input/Camera.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/BoxCollider3D.h"
#include "engine/physics/Physics2D.h"
#include "engine/resources/TemplateFields.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "sdk/ads/PelmarAds.h"

namespace pelmar::ui {

namespace {

ColliderForMainCameraGames* mi_this = nullptr;
constexpr float kInFront = 0.5f;  // from the game camera: nearer than any game object

void SetActive(engine::Component* area, bool active) {
    if (area) area->node().SetActive(active);
}

// Half a banner below the top edge, or above the bottom edge; the depth stays.
void MoveTo(engine::Component* area, float height, bool top) {
    if (!area) return;
    engine::Vec3 p = area->node().localPosition();
    area->node().SetLocalPosition({0, top ? 1 - height / 2 : -1 + height / 2, p.z});
}

// The camera of the scene, never a kept SDK or plugin camera that stands in for it.
const engine::Camera* GameCamera() {
    const engine::Camera* camera = engine::Camera::main;
    if (!camera) return nullptr;
    const engine::Node* top = &camera->node();
    while (top->parent()) top = top->parent();
    return top == &engine::World::Current().sceneRoot() ? camera : nullptr;
}

}  // namespace

IColliderForMainCameraGames* ColliderForMainCameraGames::_this() { return mi_this; }

bool ColliderForMainCameraGames::IsBlocker(const engine::Hit& _hit) { return _hit && _hit.tag == kTag; }

bool ColliderForMainCameraGames::IsTouchBlocked() {
    return IsBlocker(engine::Physics2D::OverlapPoint(engine::Camera::TouchWorld().xy()));
}

void ColliderForMainCameraGames::Init() {
    if (mi_this) return;
    mi_this = this;
    SetBanner(false);
    SetFullScreen(false);
}

void ColliderForMainCameraGames::SetBanner(bool _status) {
    SetActive(mh_colliderBanner_2D, _status);
    SetActive(mh_colliderBanner_3D, _status);
}

void ColliderForMainCameraGames::SetFullScreen(bool _status) {
    SetActive(mh_colliderFullScreen_2D, _status);
    SetActive(mh_colliderFullScreen_3D, _status);
}

void ColliderForMainCameraGames::SetOrientationPortrait(engine::Vec2 _size) { SetSizes(_size); }

void ColliderForMainCameraGames::SetOrientationLandscape(engine::Vec2 _size) { SetSizes(_size); }

void ColliderForMainCameraGames::SetSizes(engine::Vec2 _size) {
    IPelmarAds* ads = PelmarAds::_this();
    engine::Vec2 banner{_size.x, 2 * (ads ? ads->BannerGetHeight() : 0.f)};
    if (mh_colliderBanner_2D) mh_colliderBanner_2D->SetSize(banner);
    if (mh_colliderBanner_3D) mh_colliderBanner_3D->SetSize({banner.x, banner.y, 0});
    if (mh_colliderFullScreen_2D) mh_colliderFullScreen_2D->SetSize(_size);
    if (mh_colliderFullScreen_3D) mh_colliderFullScreen_3D->SetSize({_size.x, _size.y, 0});
}

void ColliderForMainCameraGames::SetGravity(EGravity _eGravity) {
    int gravity = static_cast<int>(_eGravity);
    if (gravity < 0 || gravity > 5) return;
    bool top = _eGravity == EGravity::TOP || _eGravity == EGravity::TOP_LEFT || _eGravity == EGravity::TOP_RIGHT;
    MoveTo(mh_colliderBanner_2D, mh_colliderBanner_2D ? mh_colliderBanner_2D->size().y : 0, top);
    MoveTo(mh_colliderBanner_3D, mh_colliderBanner_3D ? mh_colliderBanner_3D->size().y : 0, top);
}

void ColliderForMainCameraGames::Update() {
    const engine::Camera* camera = GameCamera();
    if (!camera) return;
    engine::Vec3 at = camera->node().position();
    engine::Vec3 place{at.x, at.y, at.z + kInFront};
    engine::Vec3 scale{camera->orthographicSize, camera->orthographicSize, 1};
    // Only when the camera moved or zoomed: a move has the queries place the areas again.
    if (node().position() != place) node().SetPosition(place);
    if (node().localScale() != scale) node().SetLocalScale(scale);
}

void ColliderForMainCameraGames::Read(const engine::TemplateFields& _in) {
    mh_colliderBanner_2D = _in.ComponentAt<engine::BoxCollider2D>("mh_colliderBanner_2D");
    mh_colliderBanner_3D = _in.ComponentAt<engine::BoxCollider3D>("mh_colliderBanner_3D");
    mh_colliderFullScreen_2D = _in.ComponentAt<engine::BoxCollider2D>("mh_colliderFullScreen_2D");
    mh_colliderFullScreen_3D = _in.ComponentAt<engine::BoxCollider3D>("mh_colliderFullScreen_3D");
}

ColliderForMainCameraGames::~ColliderForMainCameraGames() {
    if (mi_this == this) mi_this = nullptr;
}

}  // namespace pelmar::ui
