#include "engine/physics/ColliderRegistry.h"

#include "engine/physics/Collider.h"

#include <cassert>

namespace engine {

void ColliderRegistry::Add(Collider& collider) {
    collider.m_index = m_colliders.size();
    m_colliders.push_back(&collider);
    Touch();
}

void ColliderRegistry::Remove(Collider& collider) {
    assert(collider.m_index < m_colliders.size() && m_colliders[collider.m_index] == &collider);
    Collider* last = m_colliders.back();
    m_colliders[collider.m_index] = last;
    last->m_index = collider.m_index;
    m_colliders.pop_back();
    Touch();
}

}  // namespace engine
