#include "engine/physics/BoxCollider2D.h"
#include "game/garage/ToolWheelUp.h"
#include "game/scenes/WheelTools.h"
#include "tests/game/garage/ToolWheelBench.h"

#include <gtest/gtest.h>

#include <string>

namespace game {
namespace {

using engine::Vec3;

// Air goes in at 2 per second, 1/32 a frame: a tyre is full (5) after 160 frames on it.
class ToolWheelUpTest : public ::testing::Test, public test::ToolWheelBench {
protected:
    // The pump taken from its button and held there (frame 0: the gauge starts rising).
    void TakePump() {
        SlideIn();
        sim.PressWorld(ButtonAt());
    }
    Vec3 Tyre1() const { return tool.Wheel_1->position(); }
    Vec3 Tyre2() const { return tool.Wheel_2->position(); }
    float Needle() const { return tool.AirArrow->localEulerAngles().z; }
    bool Air() const { return tool.FuelStream->activeSelf(); }
    // The stages shown on a tyre, as a string of their numbers ("0", "12").
    static std::string Shown(const std::vector<engine::NodeRef>& stages) {
        std::string shown;
        for (size_t i = 0; i < stages.size(); ++i)
            if (stages[i]->activeSelf()) shown += std::to_string(i);
        return shown;
    }

    ToolWheelUp& tool = AddWheelUpTool(*button, *view, kBusAt, busScale);
};

TEST_F(ToolWheelUpTest, TheGaugeRisesOneUnitInOneSecondWhenThePumpIsTaken) {
    Vec3 rest = tool.AirCounter->position();
    EXPECT_LT(rest.y + 0.25f, -1) << "out of sight below the bottom edge";
    SlideIn();
    EXPECT_EQ(tool.AirCounter->position(), rest);

    sim.PressWorld(ButtonAt());
    EXPECT_EQ(tool.CurrentState, Tool::State::onHold);
    EXPECT_EQ(tool.StreamAnimState, ToolWheelUp::AnimState::onStart);
    EXPECT_NEAR(tool.AirCounter->position().y, rest.y + 1.f / 64, 1e-5);
    sim.Step(63);
    EXPECT_NEAR(tool.AirCounter->position().y, rest.y + 1, 1e-5);
    EXPECT_GT(tool.AirCounter->position().y - 0.25f, -1) << "the whole gauge is on screen";
    EXPECT_EQ(tool.StreamAnimState, ToolWheelUp::AnimState::onDisable);
    EXPECT_EQ(tool.AnimationStep, 0);
    sim.Step(10);
    EXPECT_NEAR(tool.AirCounter->position().y, rest.y + 1, 1e-5) << "it stays up";
}

// Stage s shows from s units of air on and hides the one before, but stage 0 only once past 1;
// the flat tyre of stage 0 shows from the start. The needle turns 40 degrees a unit from 90.
TEST_F(ToolWheelUpTest, TheNozzleOnATyreFillsItInStagesWhileTheNeedleShowsItsPressure) {
    EXPECT_EQ(Shown(tool.Wheel_1_stages), "0");
    EXPECT_EQ(Needle(), 90);
    TakePump();
    sim.MoveWorld(Tyre1());  // the first frame of air
    EXPECT_TRUE(Air());
    EXPECT_EQ(Effect(), "wheelUp");

    struct Case {
        int frames;  // on the tyre
        const char* shown;
    };
    const Case cases[] = {{1, "0"}, {31, "0"}, {32, "01"}, {33, "1"}, {80, "2"}, {128, "4"}, {159, "4"}, {160, "5"}};
    int frames = 1;
    for (const Case& c : cases) {
        sim.Step(c.frames - frames);
        frames = c.frames;
        float air = float(frames) / 32;
        EXPECT_FLOAT_EQ(tool.Wheel_1_counter, air) << frames;
        EXPECT_FLOAT_EQ(Needle(), 90 - 40 * air) << frames;
        EXPECT_EQ(Shown(tool.Wheel_1_stages), c.shown) << frames;
    }
    EXPECT_FALSE(Air()) << "full after 2.5 s";
    EXPECT_EQ(Effect(), "");
    EXPECT_EQ(Shown(tool.Wheel_2_stages), "0") << "the other tyre is still flat";
}

TEST_F(ToolWheelUpTest, AFullTyreTakesNoMoreAirAndOffTheTyresTheNeedleFallsBack) {
    auto& body = bus->Add<engine::BoxCollider2D>();
    body.SetSize({2.76f, 1.1f});
    bus->SetTag("bus");
    TakePump();
    sim.MoveWorld(Tyre1());
    sim.Step(159);
    sim.Step(30);
    EXPECT_FLOAT_EQ(tool.Wheel_1_counter, 5);
    EXPECT_FLOAT_EQ(Needle(), -110);
    EXPECT_EQ(Effect(), "") << "no more pumping sound on a full tyre";
    EXPECT_FALSE(Air());

    sim.MoveWorld(Tyre2());
    sim.Step(15);  // 16 frames: half a unit
    EXPECT_FLOAT_EQ(Needle(), 90 - 40 * 0.5f) << "the needle shows the tyre under the nozzle";

    sim.MoveWorld(kBusAt + Vec3{0, 0.3f, 0});  // on the body
    EXPECT_FLOAT_EQ(Needle(), 90);
    EXPECT_FALSE(Air());
    EXPECT_FLOAT_EQ(tool.Wheel_2_counter, 0.5f);

    sim.MoveWorld(Tyre2());
    sim.MoveWorld({-1.6f, 0.95f, 0});  // over nothing: silent, the needle where it was
    EXPECT_FLOAT_EQ(Needle(), 90 - 40 * (0.5f + 1.f / 32));
    EXPECT_FALSE(Air());
    EXPECT_EQ(Effect(), "");
}

TEST_F(ToolWheelUpTest, LettingGoSilencesThePumpAndItGoesOnWhereItStopped) {
    TakePump();
    sim.MoveWorld(Tyre1());
    sim.Step(39);  // 40 frames: 1.25
    sim.Release();  // the frame of letting go still pumps
    EXPECT_EQ(tool.CurrentState, Tool::State::onRelease);
    EXPECT_FLOAT_EQ(tool.Wheel_1_counter, 1.25f + 1.f / 32);
    sim.Step();
    EXPECT_EQ(Effect(), "");
    EXPECT_FALSE(Air());
    sim.Step(120);

    sim.PressWorld(tool.ToolGO->position());  // picked up again beside its button
    EXPECT_EQ(tool.CurrentState, Tool::State::onHold);
    sim.MoveWorld(Tyre1());
    EXPECT_FLOAT_EQ(tool.Wheel_1_counter, 1.25f + 2.f / 32);
}

// Once both are full the gauge stays up 1 s and goes back down in 1 s; then the pump glides
// home onto its button in 1 s and the button gets its tick.
TEST_F(ToolWheelUpTest, BothTyresFullSendTheGaugeBackAndPutThePumpAway) {
    Vec3 rest = tool.AirCounter->position();
    TakePump();
    sim.MoveWorld(Tyre1());
    sim.Step(159);
    sim.MoveWorld(Tyre2());
    sim.Step(159);  // frame F: the second tyre full
    EXPECT_FLOAT_EQ(tool.Wheel_2_counter, 5);
    EXPECT_EQ(tool.StreamAnimState, ToolWheelUp::AnimState::onEnd);
    EXPECT_EQ(tool.CurrentState, Tool::State::onRelease) << "it leaves the finger though it is held";
    EXPECT_EQ(Effect(), "");

    sim.Step(63);
    EXPECT_NEAR(tool.AirCounter->position().y, rest.y + 1, 1e-5);
    sim.Step(32);
    EXPECT_NEAR(tool.AirCounter->position().y, rest.y + 0.5f, 1e-5);
    EXPECT_FALSE(button->CheckGO->activeSelf());
    sim.Step(32);  // F + 127
    EXPECT_NEAR(tool.AirCounter->position().y, rest.y, 1e-5);
    EXPECT_EQ(tool.CurrentState, Tool::State::onDisable);
    EXPECT_EQ(tool.StreamAnimState, ToolWheelUp::AnimState::onDisable);
    sim.Step(63);
    EXPECT_TRUE(button->CheckGO->activeSelf());
    EXPECT_EQ(tool.node().position(), tool.StartPosition) << "parked on its button";
}

}  // namespace
}  // namespace game
