#include "engine/physics/BoxCollider3D.h"

#include "engine/physics/Physics.h"

namespace engine {

BoxCollider3D::BoxCollider3D() : Collider(Physics::Colliders()) {}

void BoxCollider3D::SetSize(Vec3 size) {
    m_size = size;
    ShapeChanged();
}

void BoxCollider3D::SetCenter(Vec3 center) {
    m_center = center;
    ShapeChanged();
}

}  // namespace engine
