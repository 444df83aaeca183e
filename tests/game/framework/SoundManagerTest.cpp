#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/storage/SettingsStore.h"
#include "engine/testing/Sim.h"
#include "game/framework/SoundManager.h"
#include "sdk/host/PelmarCenter.h"
#include "sdk/host/PelmarCenterTemplate.h"

#include <gtest/gtest.h>

#include <string>

namespace game {
namespace {

using engine::AudioSource;

constexpr float kDt = 1.f / 64;

// The SDK running with the given switches in the store, then the sound manager started.
class SoundManagerTest : public ::testing::Test {
protected:
    void Start(bool music, bool sound) {
        engine::SettingsStore::SetInt("mk_musicPelmarSetting", music ? 0 : 1);
        engine::SettingsStore::SetInt("mk_soundPelmarSetting", sound ? 0 : 1);
        pelmar::RegisterPelmarCenterTemplate();
        pelmar::PelmarCenter::Create({});
        sim.Step();
        SoundManager::Init();
        engine::Log::ClearHistory();
    }
    static AudioSource& Stream(int i) { return *SoundManager::Source(i); }
    static std::string Playing(int i) {
        AudioSource& s = Stream(i);
        return s.IsPlaying() && s.clip ? s.clip->name() : "";
    }

    engine::testing::Sim sim{{.dt = kDt}};
};

TEST_F(SoundManagerTest, InitMakesFourKeptPlayersAndStartsTheMusic) {
    Start(true, true);
    engine::Node* manager = sim.world().keptRoot().Find("SoundManager");
    ASSERT_NE(manager, nullptr);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        engine::Node* player = manager->Find("soundSource" + std::to_string(i));
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(player->Get<AudioSource>(), SoundManager::Source(i));
        EXPECT_EQ(Stream(i).loop, i != 0);
    }
    EXPECT_EQ(Playing(1), "musicStart");
    EXPECT_FLOAT_EQ(Stream(1).volume(), 0.5f);
    EXPECT_EQ(SoundManager::Source(4), nullptr);
    EXPECT_EQ(SoundManager::Source(-1), nullptr);

    SoundManager* first = SoundManager::_this();
    SoundManager::Init();  // once per run
    EXPECT_EQ(SoundManager::_this(), first);
    EXPECT_EQ(manager->childCount(), 4u);
    SoundManager::PlaySound("brush", 7);  // no such stream: ignored
}

TEST_F(SoundManagerTest, WithMusicOffTheMusicStreamStaysSilentAtVolumeZero) {
    Start(false, true);
    EXPECT_EQ(Playing(1), "");
    EXPECT_FLOAT_EQ(Stream(1).volume(), 0);
    SoundManager::PlayMusic();
    EXPECT_EQ(Playing(1), "");
}

TEST_F(SoundManagerTest, SwitchesGateTheirStreams) {
    Start(true, true);
    auto* center = dynamic_cast<pelmar::PelmarCenter*>(pelmar::PelmarCenter::_this());
    struct Case {
        bool music, sound;
    };
    for (Case c : {Case{true, true}, Case{true, false}, Case{false, true}, Case{false, false}}) {
        SCOPED_TRACE(::testing::Message() << "music " << c.music << " sound " << c.sound);
        center->SetMusic(c.music);
        center->SetSound(c.sound);
        SoundManager::Set();
        for (int i = 0; i < 4; ++i) SoundManager::StopStream(i);
        SoundManager::PlaySound("magic");
        SoundManager::PlaySound("busRide", 2);
        SoundManager::PlaySound("birds", 3);
        SoundManager::PlaySound("musicRoad", 1);
        EXPECT_EQ(Playing(0), c.sound ? "magic" : "");
        EXPECT_EQ(Playing(2), c.sound ? "busRide" : "");
        EXPECT_EQ(Playing(3), c.sound ? "birds" : "");
        EXPECT_EQ(Playing(1), c.music ? "musicRoad" : "");
    }
}

TEST_F(SoundManagerTest, APlayingSoundIsNotRestartedButAnotherOneCutsIt) {
    Start(true, true);
    SoundManager::PlaySound("brush");
    ASSERT_GT(Stream(0).clip->length(), 6 * kDt);
    for (int frame = 1; frame <= 5; ++frame) {
        sim.Step();
        SoundManager::PlaySound("brush");
        EXPECT_NEAR(Stream(0).time(), frame * kDt, 1e-6);  // one uninterrupted playback
    }
    SoundManager::PlaySound("magic");
    EXPECT_EQ(Playing(0), "magic");
    EXPECT_NEAR(Stream(0).time(), 0, 1e-6);

    SoundManager::PlaySound("magic");  // over: played again
    sim.RunFor(static_cast<float>(Stream(0).clip->length()) + kDt);
    EXPECT_EQ(Playing(0), "");
    SoundManager::PlaySound("magic");
    EXPECT_EQ(Playing(0), "magic");
}

TEST_F(SoundManagerTest, AMissingKeyIsLoggedAndPlaysTestOnStreamZero) {
    Start(true, true);
    SoundManager::PlaySound("busRide", 2);
    SoundManager::PlaySound("noSuchSound", 2);
    EXPECT_EQ(Playing(0), "test");
    EXPECT_EQ(Playing(2), "busRide");
    bool logged = false;
    for (const auto& line : engine::Log::History())
        logged |= line.level == engine::Log::Level::Info && line.text.find("noSuchSound") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST_F(SoundManagerTest, SwitchesAreReadAgainOnlyBySet) {
    Start(true, true);
    dynamic_cast<pelmar::PelmarCenter*>(pelmar::PelmarCenter::_this())->SetSound(false);
    SoundManager::PlaySound("magic");
    EXPECT_EQ(Playing(0), "magic");  // not seen yet
    SoundManager::StopStream(0);
    SoundManager::Set();
    SoundManager::PlaySound("magic");
    EXPECT_EQ(Playing(0), "");
}

TEST_F(SoundManagerTest, VolumeChangesApplyWhateverTheSwitches) {
    Start(false, false);
    SoundManager::SetVolume(1, 0.25f);
    SoundManager::SetVolume(0, 0.75f);
    EXPECT_FLOAT_EQ(Stream(1).volume(), 0.25f);
    EXPECT_FLOAT_EQ(Stream(0).volume(), 0.75f);
}

}  // namespace
}  // namespace game
