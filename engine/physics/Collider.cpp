#include "engine/physics/Collider.h"

#include "engine/physics/ColliderRegistry.h"

namespace engine {

namespace {
uint64_t s_creationCounter = 0;
}

Collider::Collider(ColliderRegistry& registry) : m_registry(registry), m_creationOrder(++s_creationCounter) {
    m_registry.Add(*this);
}

Collider::~Collider() { m_registry.Remove(*this); }

void Collider::ShapeChanged() { m_registry.Touch(); }

}  // namespace engine
