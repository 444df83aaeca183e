#pragma once
#include "engine/core/Vec3.h"
#include "engine/physics/Collider.h"

namespace engine {

// A 3D hit area: a box of size() around center() in its node's space, following the node's world
// transform. Physics::RaycastAll3D meets it while it is enabled and its node is active.
// A negative size counts as its magnitude.
class BoxCollider3D : public Collider {
public:
    BoxCollider3D();

    Vec3 size() const { return m_size; }
    void SetSize(Vec3 size);
    Vec3 center() const { return m_center; }
    void SetCenter(Vec3 center);

private:
    Vec3 m_size{1, 1, 1};
    Vec3 m_center{};
};

}  // namespace engine
