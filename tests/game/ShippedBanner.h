#pragma once
// Shared by the game's tests that start the SDK as the game does: the desktop plugin registered
// with networks that never fill, so the SDK knows the banner's height and draws its strip while
// no advertisement comes between the screens. Screens are then laid out and drawn as a child
// sees them. Make one before the SDK starts and start the game with Start(), or give a sim
// EachFrame() as its draw hook, so that a fixed-step run sees the plugin's answers in the same
// frame every time.
#include "engine/input/Camera.h"
#include "engine/os/JavaBridge.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/World.h"
#include "engine/testing/Sim.h"
#include "game/framework/ScenesManager.h"
#include "plugin/DesktopPlugin.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

namespace game::test {

class ShippedBanner {
public:
    ShippedBanner() {
        engine::JavaBridge::Reset();
        std::string error;
        bool registered = plugin::DesktopPlugin::Register(engine::Resources::FullPath("plugin/networks-fail.json").value_or(""), &error);
        EXPECT_TRUE(registered) << error;
    }
    ~ShippedBanner() {  // after the sim that used it: later tests of the binary meet no plugin
        plugin::DesktopPlugin::Shutdown();
        engine::JavaBridge::Reset();
    }
    ShippedBanner(const ShippedBanner&) = delete;
    ShippedBanner& operator=(const ShippedBanner&) = delete;

    // A sim's draw hook: the plugin settled, then `each` (when given).
    static std::function<void()> EachFrame(std::function<void()> each = {}) {
        return [each = std::move(each)] {
            plugin::DesktopPlugin::Settle();
            if (each) each();
        };
    }
    // Starts the game (the scenes registered) through the preloader as the app does, with the
    // sim's own draw hook kept, and waits for the garage; scenes built from then on know the
    // banner.
    static void Start(engine::testing::Sim& sim) {
        sim.draw = EachFrame(std::move(sim.draw));
        sim.LoadScene(0);
        ASSERT_TRUE(sim.RunUntil([] { return ScenesManager::Manager && engine::World::Current().scene().name() == "main"; }, 10));
        sim.RunFor(1);  // the garage faded in
    }
    // The world y of the strip's top edge through the game camera; below everything while no
    // strip is drawn.
    static float StripTop() {
        engine::Node* strip = engine::World::Current().keptRoot().FindDeep("BannerFon");
        engine::Camera* sdk = strip ? strip->parent()->Get<engine::Camera>() : nullptr;
        if (!engine::Camera::main || !sdk || !strip->ActiveInHierarchy()) return -std::numeric_limits<float>::infinity();
        float top = strip->Find("Strip")->Get<engine::SpriteRenderer>()->Bounds().max.y;
        return engine::Camera::main->ScreenToWorld(sdk->WorldToScreen({0, top, 0})).y;
    }
};

}  // namespace game::test
