#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/Sim.h"
#include "game/scenes/XrayWindow.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// The scanner's small wire (40x30 pixels at 100 a unit) seen through a frame that slides over
// and past each of its edges at the odd scales a growing frame and a portrait layout give.
TEST(XrayWindowTest, AFrameSlidingPastThePicturesEdgesCutsOnlyItsOwnPixels) {
    engine::testing::Sim sim;
    auto picture = engine::Sprite::Load("art/workshop/wire_small");
    ASSERT_TRUE(picture);
    engine::Node& frame = *sim.root().CreateChild("Frame");
    engine::Node& seen = *sim.root().CreateChild("Seen");
    seen.Add<engine::SpriteRenderer>();
    auto& window = seen.Add<XrayWindow>();
    window.Window = frame.Ref();
    window.WindowSize = {0.23f, 0.17f};
    window.Picture = picture;
    seen.SetLocalPosition({0.137f, -0.071f, 0});
    uint64_t cursor = engine::Log::Count();
    int drawn = 0;
    for (float scale : {0.295f, 0.4f, 0.53f, 0.8f, 1.37f}) {
        seen.SetLocalScale({scale, scale, 1});
        frame.SetLocalScale({scale * 1.1f, scale * 1.1f, 1});
        for (int i = 0; i <= 60; ++i) {
            float t = -0.45f + 0.015f * i;
            frame.SetLocalPosition({0.137f + t * scale, -0.071f - 0.7f * t * scale, 0});
            sim.Step(1);
            drawn += seen.Get<engine::SpriteRenderer>()->sprite != nullptr;
        }
    }
    EXPECT_GT(drawn, 100);
    for (const auto& line : engine::Log::Since(cursor)) EXPECT_EQ(line.text.find("reaches outside"), std::string::npos) << line.text;
}

}  // namespace
}  // namespace game
