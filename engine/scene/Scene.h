#pragma once
#include "engine/scene/Node.h"

#include <memory>
#include <string>

namespace engine {

// A loaded scene: its name, build index and the root that its objects hang under.
class Scene {
public:
    Scene(std::string name, int buildIndex);
    ~Scene();

    const std::string& name() const { return m_name; }
    int buildIndex() const { return m_buildIndex; }
    Node& root() { return *m_root; }

private:
    std::string m_name;
    int m_buildIndex;
    std::unique_ptr<Node> m_root;
};

}  // namespace engine
