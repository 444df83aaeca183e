#include "engine/core/MainThreadQueue.h"
#include "engine/core/Random.h"
#include "engine/scene/Behaviour.h"
#include "engine/testing/Sim.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace engine;

TEST(MainThreadQueue, ActionsFromSeveralThreadsRunOnTheMainThreadInPostingOrderAtTheStartOfALaterFrame) {
    engine::testing::Sim sim;
    struct Probe : Behaviour {
        size_t seenAtUpdate = 0;
        std::vector<int>* ran = nullptr;
        void Update() override { seenAtUpdate = ran->size(); }
    };
    std::vector<int> ran;
    std::vector<std::thread::id> threads;
    auto& probe = sim.root().CreateChild("probe")->Add<Probe>();
    probe.ran = &ran;

    std::vector<std::thread> posters;
    std::mutex order;
    std::vector<int> posted;
    for (int t = 0; t < 4; ++t)
        posters.emplace_back([&, t] {
            for (int i = 0; i < 50; ++i) {
                std::lock_guard lock(order);  // the lock fixes the posting order we compare against
                int v = t * 1000 + i;
                posted.push_back(v);
                MainThreadQueue::Post([&ran, &threads, v] {
                    ran.push_back(v);
                    threads.push_back(std::this_thread::get_id());
                });
            }
        });
    for (auto& p : posters) p.join();
    EXPECT_TRUE(ran.empty()) << "nothing runs before a frame";
    sim.Step();
    EXPECT_EQ(ran, posted);
    EXPECT_EQ(probe.seenAtUpdate, posted.size()) << "actions run before Update()";
    for (auto id : threads) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST(Random, FloatRangesIncludeBothEndsIntegerRangesExcludeTheUpperEnd) {
    Random::Seed(3);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 200000; ++i) {
        int v = Random::Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        float f = Random::Range(2.f, 4.f);
        ASSERT_GE(f, 2.f);
        ASSERT_LE(f, 4.f);
    }
    // Both ends of a float range are reachable: over 2^24 steps, draw until each appears.
    for (int i = 0; i < 60000000 && !(sawLow && sawHigh); ++i) {
        float v = Random::Value();
        sawLow |= v == 0.f;
        sawHigh |= v == 1.f;
    }
    EXPECT_TRUE(sawLow);
    EXPECT_TRUE(sawHigh);
    EXPECT_EQ(Random::Range(5, 5), 5);
}

TEST(Random, ASeedReproducesARun) {
    auto run = [] {
        Random::Seed(42);
        std::vector<float> v;
        for (int i = 0; i < 20; ++i) v.push_back(Random::Range(0.f, 1.f) + static_cast<float>(Random::Range(0, 100)));
        return v;
    };
    EXPECT_EQ(run(), run());
}
