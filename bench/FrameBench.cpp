// One frame of a synthetic scene the size of a busy game screen: 1,000 nodes (nested three
// deep), 300 behaviours (most move their node a little, a few probe the scene), 200 2D colliders
// met by 100 queries a frame (point queries and rays under 3 units, issued from the probers'
// Update between the movers, as the game does), and 200 routines waiting on NextFrame or
// Seconds in a loop.
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/routine/Awaitables.h"
#include "engine/scene/Behaviour.h"
#include "engine/testing/Sim.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

using namespace engine;

namespace {

constexpr int kGroups = 100;  // each: a group node, 3 children, 2 grandchildren each
constexpr int kBehaviours = 300;
constexpr int kColliders = 200;
constexpr int kRoutines = 200;  // two on each of the first 100 movers
constexpr float kDt = 1.f / 60.f;

Routine EveryFrame() {
    for (;;) co_await NextFrame();
}

Routine EveryWhile(float seconds) {
    for (;;) co_await Seconds(seconds);
}

struct Mover : Behaviour {
    Vec3 step;
    int frames = 0;
    void Update() override {
        node().Translate(step);
        if (++frames % 120 == 0) step = -step;
    }
};

struct Query {
    Vec2 origin, direction;
    float distance;
};

struct Prober : Behaviour {
    std::vector<Query> queries;
    size_t met = 0;
    void Update() override {
        for (const Query& q : queries) met += static_cast<bool>(Physics2D::Raycast(q.origin, q.direction, q.distance));
    }
};

class FrameScene {
public:
    // The rays are shared out among `sites` probers, spread evenly among the movers.
    FrameScene(int raysPerFrame, int sites) {
        std::mt19937 gen(7);
        auto range = [&gen](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(gen); };
        std::vector<Node*> nodes;
        for (int g = 0; g < kGroups; ++g) {
            Node* group = m_sim.root().CreateChild("group");
            group->SetLocalPosition({range(-9, 9), range(-4.5f, 4.5f), range(-1, 1)});
            nodes.push_back(group);
            for (int c = 0; c < 3; ++c) {
                Node* child = group->CreateChild("child");
                child->SetLocalPosition({range(-1, 1), range(-1, 1), 0});
                child->SetLocalEulerAngles({0, 0, range(0, 360)});
                nodes.push_back(child);
                for (int k = 0; k < 2; ++k) {
                    Node* leaf = child->CreateChild("leaf");
                    leaf->SetLocalPosition({range(-0.5f, 0.5f), range(-0.5f, 0.5f), range(-0.2f, 0.2f)});
                    leaf->SetLocalScale({range(0.5f, 1.5f), range(0.5f, 1.5f), 1});
                    nodes.push_back(leaf);
                }
            }
        }
        std::shuffle(nodes.begin(), nodes.end(), gen);
        for (int i = 0; i < kColliders; ++i) {
            auto& box = nodes[static_cast<size_t>(i)]->Add<BoxCollider2D>();
            box.SetSize({range(0.3f, 1.2f), range(0.3f, 1.2f)});
            nodes[static_cast<size_t>(i)]->SetTag("box");
        }
        // Hosts are shuffled nodes, so in tree order each prober's queries follow moved nodes.
        std::vector<Node*> hosts(nodes.begin() + 100, nodes.begin() + 100 + kBehaviours);
        int every = sites > 0 ? kBehaviours / sites : 0, routines = 0;
        for (int i = 0; i < kBehaviours; ++i) {
            Node& host = *hosts[static_cast<size_t>(i)];
            if (every > 0 && i % every == every - 1) {
                auto& p = host.Add<Prober>();
                for (int q = 0; q < raysPerFrame / sites; ++q) {
                    Vec2 at{range(-9, 9), range(-4.5f, 4.5f)};
                    bool point = q % 2 == 0;
                    float angle = range(0, 6.2832f);
                    p.queries.push_back({at, {std::cos(angle), std::sin(angle)}, point ? 0 : range(0.5f, 2.9f)});
                }
                continue;
            }
            auto& m = host.Add<Mover>();
            m.step = {range(-0.01f, 0.01f), range(-0.01f, 0.01f), 0};
            if (routines < kRoutines) {
                m.StartRoutine(EveryFrame());
                m.StartRoutine(EveryWhile(range(0.1f, 0.5f)));
                routines += 2;
            }
        }
        m_sim.Step(2);  // first Start() calls and routine waits are behind us
    }

    void Frame() { m_sim.world().Frame(kDt); }

private:
    engine::testing::Sim m_sim;
};

void BM_Frame(benchmark::State& state) {
    FrameScene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) scene.Frame();
}
// Time is per frame. Each query site after a moved node refreshes the collider cache once; the
// run without rays shows what the rest of the frame costs.
BENCHMARK(BM_Frame)
    ->ArgNames({"rays", "sites"})
    ->Args({100, 10})
    ->Args({100, 1})
    ->Args({0, 0})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
