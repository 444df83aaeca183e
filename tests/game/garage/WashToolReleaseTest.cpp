#include "game/garage/ToolBrush.h"
#include "game/garage/ToolCleaner.h"
#include "game/garage/ToolDry.h"
#include "game/garage/ToolSpray.h"
#include "game/garage/ToolWash.h"
#include "game/garage/ToolWater.h"
#include "tests/game/garage/WashBench.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace game {
namespace {

using engine::Vec3;

// Each washing tool working on its own target, then let go.
struct ReleaseCase {
    const char* name;
    const char* sound;
    std::function<Tool&(test::WashBench&, Vec3 at)> make;  // the tool with its target at `at`
};
void PrintTo(const ReleaseCase& c, std::ostream* os) { *os << c.name; }

const ReleaseCase kCases[] = {
    {"spray", "spray", [](test::WashBench& b, Vec3 at) -> Tool& { b.Spot("dirt", at); return b.MakeTool<ToolSpray>(); }},
    {"brush", "brush", [](test::WashBench& b, Vec3 at) -> Tool& { b.Spot("dirtWet", at); return b.MakeTool<ToolBrush>(); }},
    {"dryer", "dry", [](test::WashBench& b, Vec3 at) -> Tool& { b.Spot("water", at); return b.MakeTool<ToolDry>(); }},
    {"sponge", "wash",
     [](test::WashBench& b, Vec3 at) -> Tool& {
         b.Spot("bus", at, {2, 1});
         auto& sponge = b.MakeTool<ToolWash>();
         sponge.Bubbles = test::WashBench::Bubble();
         return sponge;
     }},
    {"hose", "water",
     [](test::WashBench& b, Vec3 at) -> Tool& {
         auto& hose = b.MakeTool<ToolWater>();
         hose.WaterStream = hose.ToolGO->CreateChild("WaterStream");
         engine::Instantiate(test::WashBench::Bubble(), *b.view, at, {});
         return hose;
     }},
    {"cobweb cleaner", "cleaner",
     [](test::WashBench& b, Vec3 at) -> Tool& {
         b.Spot("web", at).CreateChild("Picture");
         auto& cleaner = b.MakeTool<ToolCleaner>();
         cleaner.Stream = cleaner.ToolGO->CreateChild("Stream");
         return cleaner;
     }},
};

class WashToolReleaseTest : public ::testing::TestWithParam<ReleaseCase>, public test::WashBench {};

TEST_P(WashToolReleaseTest, LettingGoSilencesTheEffectStreamAndStopsTheTool) {
    Vec3 at{0.3f, 0.1f, 0.5f};
    Tool& tool = GetParam().make(*this, at);
    Hold(tool, at);
    EXPECT_EQ(Effect(), GetParam().sound);
    sim.Release();
    sim.Step();
    EXPECT_EQ(tool.CurrentState, Tool::State::onRelease);
    EXPECT_EQ(Effect(), "");
    for (const char* stream : {"WaterStream", "Stream"}) {
        if (engine::Node* shown = tool.ToolGO->Find(stream)) {
            EXPECT_FALSE(shown->activeSelf()) << stream;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryWashingTool, WashToolReleaseTest, ::testing::ValuesIn(kCases));

}  // namespace
}  // namespace game
