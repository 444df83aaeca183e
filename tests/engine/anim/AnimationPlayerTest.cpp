#include "engine/anim/AnimationPlayer.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/testing/Sim.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using WrapMode = AnimationPlayer::WrapMode;

namespace {

// Each clip writes its normalised time into one coordinate of the node, so the pose shows
// which clip ran and how far.
struct Jack {
    explicit Jack(engine::testing::Sim& sim) : node(sim.root().CreateChild("jack")), player(&node->Add<AnimationPlayer>()) {}
    void Add(const std::string& name, float length, WrapMode wrap, int axis) {
        player->AddClip(name, length, wrap, [axis](Node& n, float t) {
            Vec3 p = n.localPosition();
            (axis == 0 ? p.x : p.y) = t;
            n.SetLocalPosition(p);
        });
    }
    Node* node;
    AnimationPlayer* player;
};

}  // namespace

TEST(AnimationPlayer, ClipProgressFollowsSpeedAndWrapMode) {
    struct Case {
        std::string name;
        WrapMode wrap;
        float speed;
        int frames;
        float expected;
        bool playing;
    };
    const std::vector<Case> cases = {
        {"loop wraps past its end", WrapMode::Loop, 1, 5, 0.25f, true},
        {"loop at double speed", WrapMode::Loop, 2, 3, 0.5f, true},
        {"loop backwards", WrapMode::Loop, -1, 1, 0.75f, true},
        {"once before its end", WrapMode::Once, 1, 3, 0.75f, true},
        {"once stops at its end", WrapMode::Once, 1, 4, 1, false},
        {"once is clamped at its end", WrapMode::Once, 2, 3, 1, false},
        {"once backwards from the start ends at once", WrapMode::Once, -1, 1, 0, false},
        {"speed 0 holds a once clip", WrapMode::Once, 0, 3, 0, true},
        {"speed 0 holds a loop clip", WrapMode::Loop, 0, 3, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::testing::Sim sim({.dt = 0.25f});
        Jack jack(sim);
        jack.Add("domkratUp", 1, c.wrap, 0);
        jack.player->SetSpeed("domkratUp", c.speed);
        jack.player->Play("domkratUp");
        sim.Step(c.frames);
        EXPECT_FLOAT_EQ(jack.node->localPosition().x, c.expected);
        EXPECT_EQ(jack.player->IsPlaying(), c.playing);
    }
}

TEST(AnimationPlayer, PlayKeepsARunningClipGoingAndStartsAnyOtherFromZero) {
    engine::testing::Sim sim({.dt = 0.25f});
    Jack jack(sim);
    jack.Add("domkratUp", 2, WrapMode::Once, 0);
    jack.Add("domkratDown", 2, WrapMode::Once, 1);

    jack.player->Play();  // the first clip is the default
    sim.Step(2);
    EXPECT_TRUE(jack.player->IsPlaying("domkratUp"));
    jack.player->Play("domkratUp");
    sim.Step();
    EXPECT_FLOAT_EQ(jack.node->localPosition().x, 0.375f);

    jack.player->Play("domkratDown");
    EXPECT_FALSE(jack.player->IsPlaying("domkratUp"));
    EXPECT_EQ(jack.player->CurrentClip(), "domkratDown");
    sim.Step();
    EXPECT_FLOAT_EQ(jack.node->localPosition().x, 0.375f);  // the stopped clip no longer moves
    EXPECT_FLOAT_EQ(jack.node->localPosition().y, 0.125f);
}

TEST(AnimationPlayer, StopRewindsAndKeepsThePoseAndEachClipKeepsItsSpeed) {
    engine::testing::Sim sim({.dt = 0.25f});
    Jack jack(sim);
    jack.Add("busMoving", 1, WrapMode::Loop, 0);
    jack.player->SetSpeed("busMoving", 0.5f);
    jack.player->Play();
    sim.Step(2);
    jack.player->Stop();
    EXPECT_FALSE(jack.player->IsPlaying());
    EXPECT_EQ(jack.player->CurrentClip(), "");
    sim.Step(2);
    EXPECT_FLOAT_EQ(jack.node->localPosition().x, 0.25f);

    jack.player->Play("busMoving");
    sim.Step();
    EXPECT_FLOAT_EQ(jack.node->localPosition().x, 0.125f);
    EXPECT_FLOAT_EQ(jack.player->Speed("busMoving"), 0.5f);
}

TEST(AnimationPlayer, UnknownClipOrBadLengthIsLoggedAndChangesNothing) {
    engine::testing::Sim sim({.dt = 0.25f});
    Jack jack(sim);
    Log::ClearHistory();
    jack.Add("spin", 0, WrapMode::Loop, 0);
    EXPECT_FALSE(jack.player->HasClip("spin"));
    EXPECT_TRUE(Log::Contains("bad length"));

    jack.Add("EvakuateCar", 1, WrapMode::Once, 0);
    jack.player->Play("EvakuateCar");
    EXPECT_FALSE(jack.player->Play("evakuateCar"));
    EXPECT_TRUE(Log::Contains("no clip 'evakuateCar'"));
    EXPECT_TRUE(jack.player->IsPlaying("EvakuateCar"));
    jack.player->SetSpeed("missing", 3);
    EXPECT_FLOAT_EQ(jack.player->Speed("missing"), 0);
}
