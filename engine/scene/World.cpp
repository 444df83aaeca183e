#include "engine/scene/World.h"

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/net/HttpClient.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneManager.h"

#include <cassert>

namespace engine {

namespace {
World* s_current = nullptr;
}

World::World()
    : m_scene(std::make_unique<Scene>("empty", -1)),
      m_kept(std::make_unique<Node>("KeptAcrossScenes")),
      m_start(std::chrono::steady_clock::now()) {
    assert(!s_current && "one world at a time");
    s_current = this;
    Time::Reset();
}

World::~World() {
    m_scene.reset();
    m_kept->TearDown();
    m_kept.reset();
    RoutineScheduler::Get().Clear();
    MainThreadQueue::Clear();
    s_current = nullptr;
}

World& World::Current() {
    assert(s_current && "no world");
    return *s_current;
}

bool World::Exists() { return s_current != nullptr; }

uint64_t World::frame() const { return Time::frameCount; }

void World::Frame(float dt, const std::function<void()>& draw) {
    MainThreadQueue::RunPending();
    HttpClient::Poll();
    Input::BeginFrame();
    double real = m_fixedClock ? Time::time + dt
                               : std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
    Time::Advance(dt, real);
    UpdateBehaviours();
    RoutineScheduler::Get().ResumeFrameWaiters();
    if (draw) draw();
    RoutineScheduler::Get().ResumeEndOfFrame();
    DestroyQueued();
    if (m_pendingLoad >= 0) {
        int index = std::exchange(m_pendingLoad, -1);
        LoadNow(index);
    }
}

void World::CollectBehaviours(Node& node) {
    if (!node.ActiveInHierarchy()) return;
    for (Behaviour* b : node.m_behaviours) m_updateBatch.push_back(b);
    for (auto& c : node.m_children) CollectBehaviours(*c);
}

void World::UpdateBehaviours() {
    // The batch is taken before any Update() runs (and kept while the tree, activity and
    // components stay as they are): behaviours created during this pass get their first
    // Update() in the next frame. Nothing is freed before step 8, so the pointers stay valid
    // for the whole pass.
    if (m_batchStamp != Node::StructureStamp()) {
        m_updateBatch.clear();
        CollectBehaviours(m_scene->root());
        CollectBehaviours(*m_kept);
        m_batchStamp = Node::StructureStamp();
    }
    for (Behaviour* b : m_updateBatch) {
        if (!b->enabled || !b->node().ActiveInHierarchy()) continue;
        try {
            if (!b->m_started) {
                b->m_started = true;
                b->Start();
            }
            b->Update();
        } catch (const std::exception& e) {
            Log::Error("Update on {} failed: {}", b->node().name(), e.what());
        } catch (...) {
            Log::Error("Update on {} failed", b->node().name());
        }
    }
}

void World::QueueDestroy(Node* node) { m_destroyQueue.push_back(node->Ref()); }

void World::DestroyQueued() {
    while (!m_destroyQueue.empty()) {
        auto queue = std::move(m_destroyQueue);
        m_destroyQueue.clear();
        for (NodeRef ref : queue) {
            Node* node = ref.Get();
            if (!node || !node->parent()) continue;  // freed with an ancestor, or a root
            node->TearDown();
            node->Detach();  // the returned owner frees the subtree here
        }
    }
}

void World::RequestLoad(int buildIndex) { m_pendingLoad = buildIndex; }

void World::LoadNow(int buildIndex) {
    std::string name;
    const SceneManager::Builder* build = SceneManager::FindBuilder(buildIndex, &name);
    if (!build) {
        Log::Error("World: no scene with build index {}", buildIndex);
        return;
    }
    m_scene.reset();  // tears the old scene down first: its routines end before the new one starts
    m_scene = std::make_unique<Scene>(name, buildIndex);
    Log::Info("scene \"{}\" loaded", name);
    try {
        (*build)(*m_scene);
    } catch (const std::exception& e) {
        Log::Error("building scene \"{}\" failed: {}", name, e.what());
    }
}

}  // namespace engine
