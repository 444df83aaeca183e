#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SdlMixer.h"
#include "engine/testing/Sim.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

using namespace engine;

namespace {

// SDL's dummy audio driver consumes sound without a sound card, so the real backend runs here.
struct SdlMixerTest : ::testing::Test {
    engine::testing::Sim sim;
    std::shared_ptr<const AudioClip> tone =
        std::make_shared<AudioClip>("tone", std::vector<int16_t>(5 * AudioClip::kFrequency, 1000));

    SdlMixer* mixer = nullptr;

    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        auto opened = SdlMixer::Open();
        if (!opened) GTEST_SKIP() << "no SDL audio driver";
        mixer = opened.get();
        Mixer::Install(std::move(opened));
    }
    void TearDown() override { Mixer::Install(nullptr); }

    AudioSource& NewSource() {
        auto& s = sim.root().CreateChild("source")->Add<AudioSource>();
        s.clip = tone;
        return s;
    }
};

}  // namespace

TEST_F(SdlMixerTest, PlayStopAndRestart) {
    AudioSource& source = NewSource();
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    source.SetVolume(0.4f);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.time(), 0);
}

TEST_F(SdlMixerTest, EverySourceGetsItsOwnChannelBeyondTheFirstEight) {
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 20; ++i) {
        sources.push_back(&NewSource());
        sources.back()->loop = i % 2 == 0;
        sources.back()->Play();
    }
    for (AudioSource* s : sources) EXPECT_TRUE(s->IsPlaying());
    sources[3]->Stop();
    EXPECT_FALSE(sources[3]->IsPlaying());
    EXPECT_TRUE(sources[4]->IsPlaying());
    AudioSource& late = NewSource();
    late.Play();  // takes the freed channel without disturbing the others
    EXPECT_TRUE(late.IsPlaying());
    for (size_t i = 0; i < sources.size(); ++i) EXPECT_EQ(sources[i]->IsPlaying(), i != 3) << i;
}

// A clip not synthesised yet is made on a worker; its source counts as playing at once and is
// heard from the first frame after; a stop or a new clip meanwhile wins.
TEST_F(SdlMixerTest, AClipNotMadeYetStartsOnceItIs) {
    auto lazy = [] {
        size_t frames = 20 * AudioClip::kFrequency;  // plays far longer than the test runs
        return std::make_shared<AudioClip>("lazy", frames, [frames] { return std::vector<int16_t>(frames, 500); });
    };
    AudioSource& waits = NewSource();
    waits.clip = lazy();
    waits.Play();
    EXPECT_TRUE(waits.IsPlaying());
    EXPECT_EQ(waits.time(), 0);
    AudioSource& stopped = NewSource();
    stopped.clip = lazy();
    stopped.Play();
    stopped.Stop();
    AudioSource& gone = NewSource();
    gone.clip = lazy();
    gone.Play();
    gone.node().Destroy();
    EXPECT_EQ(mixer->Waiting(), 2u) << "the stopped one waits no more; the destroyed one goes at the frame's end";
    // The clip is made on a worker thread whatever the frames do, and a loaded machine may keep
    // that thread waiting for any number of frames: they go on until it has handed the clip
    // over, and only a bound of wall time ends a test that would hang.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (mixer->Waiting() > 0 && std::chrono::steady_clock::now() < deadline) {
        sim.Step();
        std::this_thread::yield();
    }
    ASSERT_EQ(mixer->Waiting(), 0u);
    EXPECT_TRUE(waits.IsPlaying());
    EXPECT_FALSE(stopped.IsPlaying());
}

TEST_F(SdlMixerTest, ADestroyedSourceFallsSilent) {
    AudioSource& first = NewSource();
    first.Play();
    first.node().Destroy();
    sim.Step();
    AudioSource& second = NewSource();
    EXPECT_FALSE(second.IsPlaying());
    second.Play();
    EXPECT_TRUE(second.IsPlaying());
}
