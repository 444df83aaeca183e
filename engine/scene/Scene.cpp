#include "engine/scene/Scene.h"

namespace engine {

Scene::Scene(std::string name, int buildIndex)
    : m_name(std::move(name)), m_buildIndex(buildIndex), m_root(std::make_unique<Node>(m_name)) {}

Scene::~Scene() {
    m_root->TearDown();
}

}  // namespace engine
