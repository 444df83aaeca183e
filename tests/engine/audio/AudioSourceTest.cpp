#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/NullMixer.h"
#include "engine/testing/Sim.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace engine;

namespace {

std::shared_ptr<const AudioClip> Silence(double seconds) {
    return std::make_shared<AudioClip>("half", std::vector<int16_t>(size_t(std::lround(seconds * AudioClip::kFrequency))));
}

struct NullMixerTest : ::testing::Test {
    engine::testing::Sim sim;  // 60 frames per second
    AudioSource& source = sim.root().CreateChild("player")->Add<AudioSource>();
    NullMixer& mixer = dynamic_cast<NullMixer&>(Mixer::Current());
};

}  // namespace

TEST_F(NullMixerTest, AClipPlaysForItsLengthInGameTime) {
    source.clip = Silence(0.5);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    sim.RunFor(0.45f);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.time(), 0.45, 0.02);
    sim.RunFor(0.1f);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.time(), 0);
}

TEST_F(NullMixerTest, ALoopingClipPlaysUntilStopped) {
    source.clip = Silence(0.5);
    source.loop = true;
    source.Play();
    sim.RunFor(2.2f);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.time(), 0.2, 0.02);  // wrapped four times
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    sim.Step();
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(NullMixerTest, PlayRestartsFromTheBeginning) {
    source.clip = Silence(0.5);
    source.Play();
    sim.RunFor(0.3f);
    source.Play();
    EXPECT_EQ(source.time(), 0);
    sim.RunFor(0.3f);  // 0.6 s after the first start, 0.3 s after the second
    EXPECT_TRUE(source.IsPlaying());
    sim.RunFor(0.25f);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(NullMixerTest, ANewClipIsHeardAtTheNextPlay) {
    source.clip = Silence(0.2);
    source.Play();
    source.clip = Silence(1.0);
    sim.RunFor(0.3f);
    EXPECT_FALSE(source.IsPlaying());  // the 0.2 s clip ran out
    source.Play();
    sim.RunFor(0.9f);
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(NullMixerTest, VolumeFollowsAtOnceAndStaysInRange) {
    source.clip = Silence(1.0);
    source.SetVolume(0.3f);
    source.Play();
    EXPECT_FLOAT_EQ(mixer.VolumeOf(source), 0.3f);
    struct Case {
        float set, expected;
    };
    for (Case c : {Case{0.5f, 0.5f}, Case{1.7f, 1.f}, Case{-2.f, 0.f}, Case{NAN, 0.f}, Case{0.f, 0.f}}) {
        source.SetVolume(c.set);
        EXPECT_FLOAT_EQ(source.volume(), c.expected) << c.set;
        EXPECT_FLOAT_EQ(mixer.VolumeOf(source), c.expected) << c.set;
    }
    EXPECT_TRUE(source.IsPlaying());  // silent by volume is still playing
}

TEST_F(NullMixerTest, WithoutAClipNothingPlays) {
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    source.clip = Silence(0);
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    source.clip = Silence(1.0);
    source.Play();
    source.clip = nullptr;
    source.Play();  // cuts off the clip it played
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(NullMixerTest, SourcesPlayIndependently) {
    AudioSource& other = sim.root().CreateChild("other")->Add<AudioSource>();
    source.clip = Silence(0.5);
    other.clip = Silence(1.0);
    source.Play();
    other.Play();
    other.SetVolume(0.2f);
    sim.RunFor(0.6f);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(other.IsPlaying());
    EXPECT_FLOAT_EQ(mixer.VolumeOf(other), 0.2f);
    other.Stop();
    EXPECT_FALSE(other.IsPlaying());
}
