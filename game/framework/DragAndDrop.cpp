#include "game/framework/DragAndDrop.h"

#include "engine/core/Time.h"
#include "engine/input/Camera.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/routine/Awaitables.h"
#include "engine/scene/Node.h"

namespace game {

using engine::Input;
using engine::Vec3;

void DragAndDrop::Init() {
    enabled = true;
    onDrag = false;
    onDrop = false;
    onMouseUp = false;
    DefaultPos = node().position();
    col = Get<engine::BoxCollider2D>();
    if (col) col->enabled = true;
}

engine::Node* DragAndDrop::CheckObjectUnder() const {
    Vec3 touch = engine::Camera::TouchWorld();
    engine::Hit hit = engine::Physics2D::OverlapPoint({touch.x, touch.y + Displace});
    return hit ? hit.node : &node();
}

void DragAndDrop::Drop() {
    MoveGo(node().Ref(), node().position(), CheckObjectUnder()->position());
    onDrag = false;
    onDrop = true;
}

void DragAndDrop::ThrowAway(Vec3 pos) {
    MoveGo(node().Ref(), node().position(), pos);
    onDrag = false;
    onDrop = true;
}

void DragAndDrop::MoveGo(engine::NodeRef tr, Vec3 startPos, Vec3 endPos) {
    m_moveGo.Stop();
    m_moveGo = StartRoutine(IEMoveGo(tr, startPos, endPos));
}

void DragAndDrop::Update() {
    if (!onDrop) {
        if (!onDrag && Input::touchDown()) {
            Vec3 touch = engine::Camera::TouchWorld();
            if (engine::Physics2D::OverlapPoint(touch.xy()).node == &node()) {
                m_moveGo.Stop();  // taken back from a glide home
                onDrag = true;
                if (col) col->enabled = false;
            }
        }
        if (onDrag) {
            Follow();
            if (Input::touchUp()) Release();
        }
    }
    onMouseUp = Input::touchUp();
}

// The touch's world point lies on the camera plane; the item is carried 5 units in front of it.
void DragAndDrop::Follow() {
    Vec3 touch = engine::Camera::TouchWorld();
    node().SetPosition({touch.x, touch.y + Displace, touch.z + 5});
}

void DragAndDrop::Release() {
    bool hasDropPlace = !DropPlaceTag.empty() && DropPlaceTag != "test";
    if (hasDropPlace && CheckObjectUnder()->CompareTag(DropPlaceTag)) Drop();
    if (!onDrag) return;
    onDrag = false;
    MoveGo(node().Ref(), node().position(), DefaultPos);
}

engine::Routine DragAndDrop::IEMoveGo(engine::NodeRef tr, Vec3 startPos, Vec3 endPos) {
    co_await engine::EndOfFrame();
    if (col) col->enabled = true;
    for (float s = 0; s < 1; s += engine::Time::deltaTime) {
        if (tr) tr->SetPosition(Vec3::Lerp(startPos, endPos, s));
        co_await engine::EndOfFrame();
    }
    // The last step lands on the place: at a low frame rate a step short is a visible gap, and
    // a bridge plank left there in front of its nails would take the hammer's blows.
    if (tr) tr->SetPosition(endPos);
    if (onDrop) enabled = false;
}

}  // namespace game
