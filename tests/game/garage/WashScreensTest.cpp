#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/SettingsStore.h"
#include "engine/testing/Sim.h"
#include "game/framework/Button.h"
#include "game/framework/ScenesManager.h"
#include "game/scenes/GameScenes.h"
#include "sdk/host/PelmarCenterTemplate.h"

#include "tests/game/ShippedBanner.h"
#include "tests/support/Screens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace game {
namespace {

struct Shape {
    int width, height;
};
std::string Name(const Shape& s) { return std::to_string(s.width) + "x" + std::to_string(s.height); }

// The washing screens of the real "main" scene with the banner's strip as the game ships it,
// opened from the garage with a chosen bus.
class WashScreensTest : public ::testing::TestWithParam<Shape> {
protected:
    void SetUp() override {
        pelmar::RegisterPelmarCenterTemplate();
        RegisterGameScenes();
        sim.draw = [this] { renderer.DrawFrame(); };
        test::ShippedBanner::Start(sim);
    }
    void TearDown() override { engine::SceneManager::ClearRegistry(); }

    void Open(int screen, int bus) {
        engine::SettingsStore::SetInt("busSelected", bus);
        ScenesManager::Manager->SwitchScene(screen);
        sim.RunFor(4);  // the change, the buttons sliding in and the first hint arrow
    }
    // Every offered and locked button of the column lies fully inside the window above the
    // banner's strip, and so does every piece of work (the whole collider).
    void ExpectInView(const std::string& view, const std::vector<std::string>& tags) {
        engine::Node* root = sim.root().Find(view);
        std::vector<engine::BoxCollider2D*> colliders;
        root->GetAllInChildren(colliders);
        int seen = 0;
        float strip = sim.ToScreen({0, test::ShippedBanner::StripTop(), 0}).y;
        ASSERT_GT(strip, 0) << "the strip is drawn";
        for (engine::BoxCollider2D* col : colliders) {
            const engine::Node& n = col->node();
            bool button = n.tag() == "button";
            if (!button && std::find(tags.begin(), tags.end(), n.tag()) == tags.end()) continue;
            ++seen;
            engine::Vec2 half = col->size() * 0.5f;
            for (engine::Vec2 corner : {-half, half}) {
                engine::Vec2 px = sim.ToScreen(n.TransformPoint({corner.x + col->offset().x, corner.y + col->offset().y, 0}));
                EXPECT_GE(px.x, 0) << n.name();
                EXPECT_LE(px.x, GetParam().width) << n.name();
                EXPECT_GE(px.y, strip) << n.name();
                EXPECT_LE(px.y, GetParam().height) << n.name();
            }
        }
        EXPECT_GT(seen, 4);
    }
    void Shoot(const std::string& name) {
        ASSERT_TRUE(renderer.Screenshot((testsupport::ScreensDir() / (name + "_" + Name(GetParam()) + ".png")).string()));
    }

    test::ShippedBanner banner;
    engine::testing::Sim sim{{.width = GetParam().width, .height = GetParam().height}};
    engine::HeadlessRenderer renderer;
};

// Saved as screens/wash_outside_<shape>.png and screens/wash_inside_<shape>.png.
TEST_P(WashScreensTest, OutsideWash) {
    Open(1, 3);
    Shoot("wash_outside");
    ExpectInView("OutsideWash", {"bus", "dirt", "dirtWet", "mud", "water", "wheel1", "wheel2"});
}

TEST_P(WashScreensTest, InsideCleaning) {
    Open(5, 5);
    Shoot("wash_inside");
    ExpectInView("InsideCleaning", {"dirt", "dirtWet", "water", "web"});
}

// The hand takes a toy or a piece of litter wherever a child sees it: no hit area of the interior
// but another item (a cobweb drawn behind it, a window's drop) lies in front of any part of it.
TEST_P(WashScreensTest, InsideCleaningItemsAreMetWhereverTheyLie) {
    Open(5, 5);
    std::vector<engine::BoxCollider2D*> colliders;
    sim.root().Find("InsideCleaning")->GetAllInChildren(colliders);
    int items = 0;
    for (engine::BoxCollider2D* col : colliders) {
        engine::Node& item = col->node();
        if (item.tag() != "mud" && item.tag() != "toy") continue;
        ++items;
        engine::Vec2 half = col->size() * 0.45f;
        for (float fx : {-1.f, -0.5f, 0.f, 0.5f, 1.f})
            for (float fy : {-1.f, -0.5f, 0.f, 0.5f, 1.f}) {
                engine::Vec3 at = item.TransformPoint({col->offset().x + half.x * fx, col->offset().y + half.y * fy, 0});
                engine::Node* met = engine::Physics2D::OverlapPoint(at.xy()).node;
                bool anItem = met && (met->tag() == "mud" || met->tag() == "toy");
                EXPECT_TRUE(anItem) << item.name() << " at " << fx << ", " << fy << " is under " << (met ? met->name() : "nothing");
            }
    }
    EXPECT_GE(items, 4);
}

INSTANTIATE_TEST_SUITE_P(Shapes, WashScreensTest, ::testing::Values(Shape{1280, 720}, Shape{720, 1280}),
                         [](const auto& info) { return Name(info.param); });

}  // namespace
}  // namespace game
