#include "engine/audio/AudioSource.h"
#include "engine/os/Os.h"
#include "engine/scene/Node.h"
#include "engine/storage/SettingsStore.h"
#include "engine/testing/Sim.h"
#include "game/framework/ButtonExtra.h"
#include "game/framework/Buttons.h"
#include "game/framework/SoundManager.h"
#include "sdk/host/PelmarCenter.h"
#include "sdk/host/PelmarCenterTemplate.h"

#include <gtest/gtest.h>

using namespace game;
using Type = Buttons::ButtonType;

namespace {

// The garage's extra buttons over the running SDK, at 60 frames a second: a click pulse of
// 2.33 x 1/60 a frame reaches 1 in its 26th step, so the action comes 26 frames after the click.
class ButtonExtraTest : public ::testing::Test {
protected:
    static constexpr int kPulseFrames = 26;

    ButtonExtraTest() {
        pelmar::RegisterPelmarCenterTemplate();
        pelmar::PelmarCenter::Create({});
        sim.Step(2);
        SoundManager::Init();

        engine::Node* registry = sim.root().CreateChild("Buttons");
        buttons = &registry->Add<Buttons>();
        buttons->mac_click = {{0, 1}, {0.5f, 1.3f}, {1, 1}};
        buttons->mc_buttonRate = registry->CreateChild("mc_buttonRate");
        buttons->Init();
        site = &MakeButton("btnSetting", Type::site);
        quit = &MakeButton("btnQuit", Type::quit);
    }
    ~ButtonExtraTest() override {
        SoundManager::m_isNusic = true;  // the switches outlive the world
        SoundManager::m_isSound = true;
    }

    ButtonExtra& MakeButton(const char* name, Type type) {
        auto& button = sim.root().CreateChild(name)->Add<ButtonExtra>();
        button.me_buttonType = type;
        return button;
    }
    static engine::AudioSource& Music() { return *SoundManager::Source(1); }

    engine::testing::Sim sim;
    Buttons* buttons = nullptr;
    ButtonExtra* site = nullptr;
    ButtonExtra* quit = nullptr;
};

}  // namespace

TEST_F(ButtonExtraTest, InitRegistersTheInstanceAndHidesTheRateButton) {
    EXPECT_EQ(Buttons::mc_this, buttons);
    EXPECT_FALSE(buttons->mc_buttonRate->activeSelf());
}

TEST_F(ButtonExtraTest, ClickPulsesThenOpensTheSettingsOnceAfterThePulseEvenWhenClickedAgain) {
    SoundManager::SetVolume(1, 0.2f);
    site->Click();
    EXPECT_TRUE(site->m_isClickActive);
    sim.Step(10);
    EXPECT_GT(site->node().localScale().x, 1.1f) << "the pulse follows mac_click";
    site->Click();  // ignored: the pulse runs

    sim.Step(kPulseFrames - 11);
    EXPECT_FLOAT_EQ(Music().volume(), 0.2f) << "nothing before the pulse is over";
    sim.Step();
    EXPECT_FALSE(site->m_isClickActive);
    EXPECT_FLOAT_EQ(Music().volume(), 0.5f);
    EXPECT_TRUE(Music().IsPlaying());

    sim.Step(40);  // a second action would have restarted the music meanwhile
    EXPECT_NEAR(Music().time(), 40 * sim.dt(), 1e-3);
}

TEST_F(ButtonExtraTest, ClosingTheSettingsReadsTheSwitchesAgain) {
    engine::SettingsStore::SetInt("mk_musicPelmarSetting", 1);  // switched off on the settings screen
    engine::SettingsStore::SetInt("mk_soundPelmarSetting", 1);
    ASSERT_TRUE(SoundManager::m_isNusic);
    site->Click();
    sim.Step(kPulseFrames);
    EXPECT_FALSE(SoundManager::m_isNusic);
    EXPECT_FALSE(SoundManager::m_isSound);
}

TEST_F(ButtonExtraTest, ClickOnAnInactiveButtonIsIgnored) {
    site->node().SetActive(false);
    site->Click();
    EXPECT_FALSE(site->m_isClickActive);
}

TEST_F(ButtonExtraTest, QuitDialogAnsweredOtherThanYesLeavesTheGameRunning) {
    quit->Click();
    sim.Step(kPulseFrames);
    EXPECT_FALSE(quit->m_isClickActive);
    EXPECT_FALSE(engine::Os::QuitRequested());
    EXPECT_NE(pelmar::PelmarCenter::_this(), nullptr);
}
