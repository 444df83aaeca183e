#pragma once
#include <string>

namespace engine {

class Node;

// Something attached to a node: drawing, hit areas, audio, behaviours. Owned by its node.
class Component {
public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Node& node() const { return *m_node; }
    template <class T> T* Get() const;  // another component of the same node

    bool enabled = true;

protected:
    Component() = default;

private:
    friend class Node;
    Node* m_node = nullptr;
};

}  // namespace engine
