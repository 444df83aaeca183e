#pragma once
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Behaviour;

// The running game: the current scene, the nodes kept across scenes, and the frame. One world
// exists at a time (the app's or a test's); it is reached through Current().
//
// Each Frame(): (1) main-thread actions, (2) input, (3) time, (4) Update() of every enabled
// behaviour of an active node in tree order, (5) routines waiting for the next frame or for
// seconds, (6) drawing, (7) routines waiting for the end of the frame, (8) deferred destruction
// and a requested scene load.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static bool Exists();

    void Frame(float dt, const std::function<void()>& draw = {});
    void LoadNow(int buildIndex);  // replaces the scene at once (start-up); later loads are requested
    void RequestLoad(int buildIndex);
    void QueueDestroy(Node* node);
    void SetFixedClock(bool fixed) { m_fixedClock = fixed; }  // real time follows game time

    Scene& scene() { return *m_scene; }
    Node& sceneRoot() { return m_scene->root(); }
    Node& keptRoot() { return *m_kept; }
    template <class F> void ForEachRoot(F&& f) {
        f(m_scene->root());
        f(*m_kept);
    }
    uint64_t frame() const;

private:
    void UpdateBehaviours();
    void DestroyQueued();
    void CollectBehaviours(Node& node);

    std::unique_ptr<Scene> m_scene;
    std::unique_ptr<Node> m_kept;
    std::vector<NodeRef> m_destroyQueue;
    std::vector<Behaviour*> m_updateBatch;
    uint64_t m_batchStamp = 0;
    int m_pendingLoad = -1;
    bool m_fixedClock = false;
    std::chrono::steady_clock::time_point m_start;
};

}  // namespace engine
