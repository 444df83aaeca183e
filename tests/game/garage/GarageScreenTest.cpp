#include "engine/core/Color.h"
#include "engine/input/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/SettingsStore.h"
#include "engine/testing/Sim.h"
#include "game/garage/BusArt.h"
#include "game/scenes/GameScenes.h"
#include "sdk/host/PelmarCenterTemplate.h"

#include "tests/game/ShippedBanner.h"
#include "tests/support/Screens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

namespace game {
namespace {

using testsupport::ColorNear;
using testsupport::ScreensDir;

// The garage, with the banner's strip as the game ships it, drawn headless once its bus has
// arrived, to screens/garage_*.png.
class GarageScreenTest : public ::testing::Test {
protected:
    void TearDown() override { engine::SceneManager::ClearRegistry(); }

    void Open(int width, int height, int bus) {
        sim.reset();
        banner.reset();
        banner.emplace();
        sim.emplace(engine::testing::Sim::Options{.width = width, .height = height});
        engine::SettingsStore::SetInt("busSelected", bus);
        engine::SettingsStore::SetInt("coins", 128);
        pelmar::RegisterPelmarCenterTemplate();
        RegisterGameScenes();
        test::ShippedBanner::Start(*sim);
        ASSERT_TRUE(sim->RunUntil([this] { return Find("Garage") && Find("Garage")->activeSelf(); }, 5));
        sim->RunFor(2.2f);
        renderer.emplace();
        renderer->DrawFrame();
    }
    void Save(const std::string& name) { ASSERT_TRUE(renderer->Screenshot((ScreensDir() / name).string())); }

    engine::Node* Find(const std::string& path) { return sim->root().Find(path); }
    // Whether a pixel within `radius` world units of the node has about that colour.
    bool ColourNear(const std::string& path, engine::Color colour, float radius = 0.08f) {
        engine::Vec3 centre = Find(path)->position();
        for (float dx = -radius; dx <= radius; dx += 0.01f)
            for (float dy = -radius; dy <= radius; dy += 0.01f) {
                engine::Vec2 px = sim->ToScreen(centre + engine::Vec3{dx, dy, 0});
                if (ColorNear(renderer->ReadPixel(int(px.x), int(px.y)), colour, 0.03f)) return true;
            }
        return false;
    }
    // Whether a row of pixels across the bus's lower body holds the bus's own colour.
    bool BusColourAcross(int bus) {
        engine::Node* node = Find("Garage/BusSelect/Bus");
        engine::Vec3 centre = node->position();
        float half = 1.4f * node->lossyScale().x;
        for (float dy : {-0.2f, 0.0f, 0.2f, 0.4f})
            for (float x = -half; x <= half; x += 0.01f) {
                engine::Vec2 px = sim->ToScreen(centre + engine::Vec3{x, dy * node->lossyScale().y, 0});
                if (ColorNear(renderer->ReadPixel(int(px.x), int(px.y)), BusTint(bus), 0.03f)) return true;
            }
        return false;
    }

    // The whole picture lies in the window above the banner's strip, with a margin.
    void ExpectInside(const std::string& path) {
        engine::Rect drawn = Find(path)->Get<engine::SpriteRenderer>()->Bounds();
        engine::Vec2 low = sim->ToScreen({drawn.min.x, drawn.min.y, 0}), high = sim->ToScreen({drawn.max.x, drawn.max.y, 0});
        float strip = sim->ToScreen({0, test::ShippedBanner::StripTop(), 0}).y;
        EXPECT_GE(low.x, 4) << path;
        EXPECT_GE(low.y, std::max(4.f, strip)) << path;
        EXPECT_LE(high.x, engine::Screen::width - 4) << path;
        EXPECT_LE(high.y, engine::Screen::height - 4) << path;
    }

    std::optional<test::ShippedBanner> banner;
    std::optional<engine::testing::Sim> sim;
    std::optional<engine::HeadlessRenderer> renderer;
};

TEST_F(GarageScreenTest, TheGarageIsDrawnInEveryShape) {
    struct Shape { int width, height; } shapes[] = {{1280, 720}, {720, 1280}, {960, 720}, {1584, 720}};
    for (Shape shape : shapes) {
        std::string size = std::to_string(shape.width) + "x" + std::to_string(shape.height);
        SCOPED_TRACE(size);
        Open(shape.width, shape.height, 3);
        Save("garage_" + size + ".png");
        EXPECT_TRUE(BusColourAcross(3));
        EXPECT_TRUE(ColourNear("Garage/NextArrow", engine::Color::Rgb(0xffd23f)));
        EXPECT_TRUE(ColourNear("Garage/PrevArrow", engine::Color::Rgb(0xffd23f)));
        EXPECT_TRUE(ColourNear("Garage/BtnNextScene", engine::Color::Rgb(0x5cd65c)));
        EXPECT_TRUE(ColourNear("Garage/BtnExit", engine::Color::Rgb(0xff5a5f)));
        EXPECT_TRUE(ColourNear("Garage/BtnSite", engine::Color::Rgb(0x4fb3ff)));
        EXPECT_TRUE(ColourNear("Garage/CoinsCounter/mh_spRen_1", engine::Color::Rgb(0xffd23f), 0.03f));
        for (int x : {1, shape.width - 2})
            for (int y : {1, shape.height - 2})
                EXPECT_FALSE(ColorNear(renderer->ReadPixel(x, y), engine::Color::Black())) << x << "," << y;
        for (const char* button : {"NextArrow", "PrevArrow", "BtnNextScene", "BtnExit", "BtnSite", "CoinsCounter"})
            ExpectInside("Garage/" + std::string(button));
        TearDown();
    }
}

TEST_F(GarageScreenTest, EveryBusIsDrawnInItsOwnColour) {
    for (int bus = 0; bus < kBusCount; ++bus) {
        SCOPED_TRACE(bus);
        Open(1280, 720, bus);
        Save("garage_bus_" + std::to_string(bus) + ".png");
        EXPECT_TRUE(BusColourAcross(bus));
        TearDown();
    }
}

}  // namespace
}  // namespace game
