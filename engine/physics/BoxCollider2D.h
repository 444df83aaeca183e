#pragma once
#include "engine/core/Vec2.h"
#include "engine/physics/Collider.h"

namespace engine {

// A 2D hit area: a box of size() around offset() in its node's space, following the node's world
// transform (rotation and scale included) seen on the xy plane. Physics2D queries meet it while
// it is enabled and its node is active. A negative size counts as its magnitude.
class BoxCollider2D : public Collider {
public:
    BoxCollider2D();

    Vec2 size() const { return m_size; }
    void SetSize(Vec2 size);
    Vec2 offset() const { return m_offset; }
    void SetOffset(Vec2 offset);

private:
    Vec2 m_size{1, 1};
    Vec2 m_offset{};
};

}  // namespace engine
