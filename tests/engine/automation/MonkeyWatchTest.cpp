#include "engine/automation/FlowTraces.h"
#include "engine/automation/MonkeyWatch.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Camera.h"
#include "engine/os/Os.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/Sim.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

using namespace engine;
using json = nlohmann::json;

namespace {

float Now() { return static_cast<float>(Time::time); }

// A thing on the screen that does something every frame, as the case wants.
struct Act : Behaviour {
    std::function<void(Node&)> each;
    void Update() override { each(node()); }
};

// Its picture is its own, or (`drawn` false) a child's, as a cobweb's is.
Node& Thing(Node& parent, const std::string& name, Vec3 at, std::function<void(Node&)> each = [](Node&) {}, bool drawn = true) {
    Node& n = *parent.CreateChild(name);
    n.SetLocalPosition(at);
    n.Add<BoxCollider2D>().SetSize({0.2f, 0.2f});
    (drawn ? n : *n.CreateChild("Picture")).Add<SpriteRenderer>();
    n.Add<Act>().each = std::move(each);
    return n;
}

class MonkeyWatchTest : public ::testing::Test {
protected:
    MonkeyWatchTest() {
        Node* cam = sim.root().CreateChild("Main Camera");
        cam->SetLocalPosition({0, 0, -10});
        cam->Add<Camera>();
    }

    MonkeyWatch Watch(MonkeyWatch::Hooks hooks = {}, std::vector<std::string> scenes = {}) {
        return MonkeyWatch(std::move(hooks), FlowTraces({"Scene Close = index =*", "fade in stop"}), Log::Count(),
                           std::move(scenes));
    }
    void Play(MonkeyWatch& watch, float seconds) {
        for (double end = Time::time + seconds; Time::time < end;) {
            sim.Step();
            watch.AfterFrame(1, 0);
        }
    }

    engine::testing::Sim sim{{.dt = 0.1f}};
};

}  // namespace

// What the watch counts as the game moving on: 700 s of play on one screen with one thing on it.
TEST(MonkeyWatchProgressTest, OnlyWhatWasNotSeenBeforeDuringTheStayIsProgress) {
    struct Case {
        const char* name;
        std::function<void(Node&)> each;  // the thing on the screen, every frame
        bool lockUp;
        bool drawn = true;  // the thing's picture is its own, not a child's
    };
    const Case cases[] = {
        {"nothing changes", [](Node&) {}, true},
        {"a hint blinks", [](Node& n) { n.Get<BoxCollider2D>()->enabled = static_cast<int>(Now()) % 2 == 0; }, true},
        {"a hint pulses", [](Node& n) { n.SetLocalScale({1.2f + 0.2f * std::sin(Now() * 3), 1, 1}); }, true},
        {"a spot fades as it is rubbed", [](Node& n) { n.Get<SpriteRenderer>()->color.a = 1 - Now() / 800; }, false},
        {"a tyre fills", [](Node& n) { n.SetLocalScale({1 + Now() / 100, 1, 1}); }, false},
        {"a cobweb's picture shrinks as it is cleaned", [](Node& n) { n.GetChild(0)->SetLocalScale(Vec3(1, 1, 1) * (1 - Now() / 800)); }, false,
         false},
        {"a cobweb's picture pulses", [](Node& n) { n.GetChild(0)->SetLocalScale({1.2f + 0.2f * std::sin(Now() * 3), 1, 1}); }, true, false},
        {"a new spot comes every 5 minutes",
         [frames = 0](Node& n) mutable {
             if (++frames % 3000 == 0) Thing(*n.parent(), "Spot", {0.5f, 0, 0});
         },
         false},
    };
    for (const Case& c : cases) {
        engine::testing::Sim sim{{.dt = 0.1f}};
        sim.root().CreateChild("Main Camera")->Add<Camera>();
        Thing(sim.root(), "Thing", {}, c.each, c.drawn);
        MonkeyWatch watch({}, FlowTraces({}), Log::Count());
        for (int frame = 0; frame < 7000; ++frame) {
            sim.Step();
            watch.AfterFrame(1, 0);
        }
        json faults = watch.Summary()["faults"];
        EXPECT_EQ(!faults.empty(), c.lockUp) << c.name << ": " << faults;
        if (c.lockUp && !faults.empty()) {
            EXPECT_NE(faults[0].get<std::string>().find("no progress for 69"), std::string::npos) << c.name << ": " << faults;
        }
    }
}

TEST_F(MonkeyWatchTest, ErrorLinesAreFaultsAndFlowTracesAreCountedApart) {
    MonkeyWatch watch = Watch();
    Log::Error("Scene Close = index =3");
    Log::Error("Texture: no image resource \"x\"");
    Log::Error("Texture: no image resource \"x\"");
    Log::Info("fade out start");
    Log::Error("fade in stop");
    Play(watch, 0.1f);
    json s = watch.Summary();
    EXPECT_EQ(s["flowTraces"], 2);
    EXPECT_EQ(s["errors"]["count"], 2);
    ASSERT_EQ(s["faults"].size(), 1u) << s["faults"];
    EXPECT_EQ(s["faults"][0], "error line (2x, first at touch 1 on empty): Texture: no image resource \"x\"");
}

TEST_F(MonkeyWatchTest, AnAddressIsAFaultUnlessTheParentGateOrAnAdLedThere) {
    MonkeyWatch watch = Watch({{}, [](const std::string& url) {
                                   return url.find("gate") != std::string::npos ? AddressRoute::ParentGate
                                          : url.find("click") != std::string::npos ? AddressRoute::AdClick
                                                                                   : AddressRoute::None;
                               }});
    for (const char* url : {"https://site/gate/more-games", "https://content/click/7", "market://details?id=x"})
        Os::OpenUrl(url);
    Play(watch, 0.1f);
    json s = watch.Summary();
    ASSERT_EQ(s["addresses"].size(), 3u);
    EXPECT_EQ(s["addresses"][0]["gate"], true);
    EXPECT_EQ(s["addresses"][1]["route"], "ad click");
    EXPECT_EQ(s["addresses"][2]["route"], "none");
    ASSERT_EQ(s["faults"].size(), 1u);
    EXPECT_EQ(s["faults"][0], "address opened without the parent gate at touch 1 on empty: market://details?id=x");
}

TEST_F(MonkeyWatchTest, ScreensAreTimedAndAScreenChangeIsProgress) {
    std::string screen = "main/0";
    MonkeyWatch watch = Watch({[&] { return json{{"scene", "main"}, {"index", screen == "main/0" ? 0 : 1}}; }, {}});
    Play(watch, 500);
    screen = "main/1";
    Play(watch, 500);
    json s = watch.Summary();
    EXPECT_TRUE(s["faults"].empty()) << s["faults"];
    ASSERT_EQ(s["screens"].size(), 2u);
    EXPECT_EQ(s["screens"][0]["screen"], "main/0");
    EXPECT_NEAR(s["screens"][1]["seconds"].get<double>(), 500, 0.2);
    EXPECT_NEAR(s["longestWithoutProgress"]["seconds"].get<double>(), 500, 1);
}

TEST_F(MonkeyWatchTest, WhatHappensOutOfBoundsIsNoFault) {
    SceneManager::ClearRegistry();
    SceneManager::Register(0, "garage", [](Scene&) {});
    SceneManager::Register(1, "road", [](Scene&) { Log::Error("road: broken"); });
    sim.LoadScene(0);
    MonkeyWatch watch = Watch({}, {"garage"});
    EXPECT_FALSE(watch.OutOfBounds());
    SceneManager::Load(1);
    Play(watch, 700);
    EXPECT_TRUE(watch.OutOfBounds());
    json s = watch.Summary();
    EXPECT_TRUE(s["faults"].empty()) << s["faults"];
    EXPECT_EQ(s["screens"][1]["screen"], "road");
    SceneManager::ClearRegistry();
}
