#include "engine/core/Log.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/Sim.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace engine;

namespace {

struct Counter : Behaviour {
    int updates = 0;
    bool throwOnUpdate = false;
    void Update() override {
        ++updates;
        if (throwOnUpdate) throw std::runtime_error("update failed");
    }
};

struct SceneFixture : ::testing::Test {
    SceneFixture() {
        SceneManager::ClearRegistry();
        SceneManager::Register(0, "first", [](Scene& s) { s.root().CreateChild("a"); });
        SceneManager::Register(1, "second", [](Scene& s) { s.root().CreateChild("b"); });
    }
    ~SceneFixture() override { SceneManager::ClearRegistry(); }
    engine::testing::Sim sim;
};

}  // namespace

TEST_F(SceneFixture, NodeRefReadsEmptyOnceTheNodeIsDestroyedAtTheEndOfTheFrame) {
    Node* n = sim.root().CreateChild("n");
    NodeRef ref = n;
    Node* child = n->CreateChild("child");
    NodeRef childRef = child;
    n->Destroy();
    EXPECT_EQ(ref.Get(), n) << "destruction is deferred";
    sim.Step();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef);
    Node* reused = sim.root().CreateChild("reused");  // may take the freed slot
    EXPECT_FALSE(ref);
    EXPECT_EQ(NodeRef(reused).Get(), reused);
}

TEST_F(SceneFixture, SceneLoadHappensAtTheEndOfTheFrameAndKeptNodesSurvive) {
    sim.LoadScene(0);
    Node* kept = sim.root().CreateChild("kept");
    kept->KeepAcrossScenes();
    NodeRef keptRef = kept, aRef = sim.root().Find("a");
    ASSERT_TRUE(aRef);
    EXPECT_TRUE(SceneManager::Load("second"));
    EXPECT_EQ(SceneManager::ActiveScene().name(), "first");
    sim.Step();
    EXPECT_EQ(SceneManager::ActiveScene().name(), "second");
    EXPECT_EQ(SceneManager::ActiveScene().buildIndex(), 1);
    EXPECT_FALSE(aRef);
    EXPECT_TRUE(keptRef);
    EXPECT_NE(sim.root().Find("b"), nullptr);
}

TEST_F(SceneFixture, LoadingAnUnknownSceneIsRefusedAndLogged) {
    EXPECT_FALSE(SceneManager::Load(7));
    EXPECT_FALSE(SceneManager::Load("nowhere"));
    EXPECT_TRUE(Log::Contains("no scene named \"nowhere\""));
}

TEST_F(SceneFixture, UpdateRunsOnEnabledBehavioursOfActiveNodesOnly) {
    auto& on = sim.root().CreateChild("on")->Add<Counter>();
    auto& disabled = sim.root().CreateChild("disabled")->Add<Counter>();
    disabled.enabled = false;
    Node* parent = sim.root().CreateChild("parent");
    auto& underInactive = parent->CreateChild("child")->Add<Counter>();
    parent->SetActive(false);
    sim.Step(3);
    EXPECT_EQ(on.updates, 3);
    EXPECT_EQ(disabled.updates, 0);
    EXPECT_EQ(underInactive.updates, 0);
}

TEST_F(SceneFixture, AnExceptionInUpdateEndsOnlyThatCall) {
    Log::ClearHistory();
    auto& bad = sim.root().CreateChild("bad")->Add<Counter>();
    auto& good = sim.root().CreateChild("good")->Add<Counter>();
    bad.throwOnUpdate = true;
    sim.Step(2);
    EXPECT_EQ(bad.updates, 2);
    EXPECT_EQ(good.updates, 2);
    EXPECT_TRUE(Log::Contains("Update on bad failed: update failed"));
}

TEST_F(SceneFixture, WorldTransformsFollowParentsAndReparentingKeepsTheWorldPlace) {
    Node* parent = sim.root().CreateChild("parent");
    parent->SetLocalPosition({1, 2, 0});
    parent->SetLocalEulerAngles({0, 0, 90});
    parent->SetLocalScale({2, 2, 1});
    Node* child = parent->CreateChild("child");
    child->SetLocalPosition({1, 0, 0});
    Vec3 p = child->position();
    EXPECT_NEAR(p.x, 1, 1e-5);
    EXPECT_NEAR(p.y, 4, 1e-5);
    EXPECT_NEAR(child->eulerAngles().z, 90, 1e-3);
    child->SetParent(&sim.root(), true);
    EXPECT_NEAR(child->position().x, 1, 1e-5);
    EXPECT_NEAR(child->position().y, 4, 1e-5);
    EXPECT_NEAR(child->localScale().x, 2, 1e-5);
    child->SetPosition({5, 5, 0});
    EXPECT_NEAR(child->localPosition().x, 5, 1e-5);
}
