#include "engine/physics/BoxCollider2D.h"

#include "engine/physics/Physics2D.h"

namespace engine {

BoxCollider2D::BoxCollider2D() : Collider(Physics2D::Colliders()) {}

void BoxCollider2D::SetSize(Vec2 size) {
    m_size = size;
    ShapeChanged();
}

void BoxCollider2D::SetOffset(Vec2 offset) {
    m_offset = offset;
    ShapeChanged();
}

}  // namespace engine
