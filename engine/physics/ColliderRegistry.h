#pragma once
#include <cstdint>
#include <vector>

namespace engine {

class Collider;

// The living colliders of one kind, in no particular order. Its version changes whenever a
// collider comes, goes or changes its shape; a cache of world data that also compares
// Node::ChangeStamp() knows when it is stale.
class ColliderRegistry {
public:
    const std::vector<Collider*>& colliders() const { return m_colliders; }
    uint64_t version() const { return m_version; }

private:
    friend class Collider;
    void Add(Collider& collider);
    void Remove(Collider& collider);  // O(1): the last one takes its place
    void Touch() { ++m_version; }

    std::vector<Collider*> m_colliders;
    uint64_t m_version = 0;
};

}  // namespace engine
