#pragma once
#include <cstdint>

namespace engine {

class Node;

// A weak, generation-checked handle to a node: reads as empty once the node is destroyed.
// Pass it by value; keep it wherever a reference must outlive a frame.
class NodeRef {
public:
    NodeRef() = default;
    NodeRef(const Node* node);  // NOLINT: any node converts to its handle

    Node* Get() const;
    Node* operator->() const { return Get(); }
    Node& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const NodeRef& o) const { return m_index == o.m_index && m_generation == o.m_generation; }

private:
    uint32_t m_index = 0;
    uint32_t m_generation = 0;  // 0 is never a live generation
};

}  // namespace engine
