#include "engine/audio/AudioClip.h"
#include "engine/audio/Synth.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

using namespace engine;
using nlohmann::json;

namespace {

std::shared_ptr<AudioClip> Make(const char* recipe) { return Synth::Make("sound", json::parse(recipe)); }

int Peak(const AudioClip& clip) {
    int peak = 0;
    for (int16_t s : clip.samples()) peak = std::max(peak, std::abs(int(s)));
    return peak;
}

// Sign changes per second: twice the frequency of a pure tone.
double ZeroCrossingsPerSecond(const AudioClip& clip, double from, double to) {
    auto a = size_t(from * AudioClip::kFrequency), b = size_t(to * AudioClip::kFrequency);
    int n = 0;
    for (size_t i = a + 1; i < b; ++i) n += (clip.samples()[i - 1] < 0) != (clip.samples()[i] < 0);
    return n / (to - from);
}

double Rms(const AudioClip& clip, double from, double to) {
    auto a = size_t(from * AudioClip::kFrequency), b = size_t(to * AudioClip::kFrequency);
    double sum = 0;
    for (size_t i = a; i < b; ++i) sum += double(clip.samples()[i]) * clip.samples()[i];
    return std::sqrt(sum / double(b - a));
}

}  // namespace

TEST(Synth, TheSameRecipeGivesTheSameSamplesAndTheSeedChangesNoise) {
    const char* noise = R"({"layers": [{"wave": "noise", "dur": 0.3, "filter": {"type": "bandpass", "freq": 900, "to": 2000}}]})";
    const char* seeded = R"({"seed": 7, "layers": [{"wave": "noise", "dur": 0.3, "filter": {"type": "bandpass", "freq": 900, "to": 2000}}]})";
    auto a = Make(noise), b = Make(noise), c = Make(seeded);
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(a->samples(), b->samples());
    EXPECT_NE(a->samples(), c->samples());
    EXPECT_NE(Synth::Make("other", json::parse(noise))->samples(), a->samples());  // noise is seeded from the key
}

TEST(Synth, PitchFollowsNoteNamesFrequenciesAndSlides) {
    struct Case {
        const char* layer;
        double hz;
    };
    for (Case c : {Case{R"("note": "A4")", 440}, Case{R"("note": "A5")", 880}, Case{R"("note": "C4")", 261.63},
                   Case{R"("note": "F#5")", 739.99}, Case{R"("note": "Bb3")", 233.08}, Case{R"("freq": 1000)", 1000}}) {
        auto clip = Make((std::string(R"({"layers": [{"dur": 1, )") + c.layer + "}]}").c_str());
        ASSERT_TRUE(clip) << c.layer;
        EXPECT_NEAR(ZeroCrossingsPerSecond(*clip, 0.1, 0.9) / 2, c.hz, c.hz * 0.01) << c.layer;
    }
    auto slide = Make(R"({"layers": [{"freq": 220, "slide": 12, "slideTime": 0.5, "dur": 1}]})");
    EXPECT_NEAR(ZeroCrossingsPerSecond(*slide, 0.6, 0.95) / 2, 440, 5);  // an octave up once the slide is done
}

TEST(Synth, LengthIsWhereTheLastVoiceFallsSilentUnlessGiven) {
    auto oneShot = Make(R"({"layers": [{"dur": 0.2, "env": [0.01, 0, 1, 0.05]}, {"start": 0.1, "dur": 0.3, "env": [0.01, 0, 1, 0.1]}]})");
    EXPECT_NEAR(oneShot->length(), 0.5, 0.001);
    auto given = Make(R"({"length": 0.25, "layers": [{"dur": 2}]})");
    EXPECT_NEAR(given->length(), 0.25, 0.001);
    EXPECT_EQ(given->samples().back(), 0);  // cut short, it still ends in silence
    auto tail = Make(R"({"length": 1, "layers": [{"start": 0.5}]})");  // no "dur": to the clip's end
    EXPECT_NEAR(tail->length(), 1, 0.001);
    EXPECT_LT(Rms(*tail, 0, 0.45), 1);
    EXPECT_GT(Rms(*tail, 0.6, 0.9), 1000);
}

TEST(Synth, NotesFollowTheTempoWithRestsAndChords) {
    // 120 beats per minute: A4 for a beat, a rest of two beats, then an A5 + E6 chord.
    auto clip = Make(R"({"layers": [{"tempo": 120, "gate": 1, "env": [0.005, 0, 1, 0.01], "notes": "A4 R:2 A5+E6:1"}]})");
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->length(), 2.01, 0.005);
    EXPECT_NEAR(ZeroCrossingsPerSecond(*clip, 0.05, 0.45) / 2, 440, 5);
    EXPECT_LT(Rms(*clip, 0.6, 1.4), 1);
    EXPECT_GT(Rms(*clip, 1.6, 1.9), 1000);
    auto repeated = Make(R"({"layers": [{"tempo": 120, "repeat": 3, "env": [0.005, 0.05, 0, 0.01], "notes": "X R"}]})");
    EXPECT_NEAR(repeated->length(), 2 + 0.055 + 0.01, 0.005);  // hits at 0, 1 and 2 s, each with its release
}

TEST(Synth, TheLimiterKeepsEverySampleInsideTheRange) {
    auto loud = Make(R"({"level": 1, "layers": [{"wave": "square", "dur": 0.5, "gain": 10}, {"wave": "saw", "freq": 97, "dur": 0.5, "gain": 10}]})");
    ASSERT_TRUE(loud);
    EXPECT_LT(Peak(*loud), 32000);
    EXPECT_GT(Peak(*loud), 29000);
    auto soft = Make(R"({"level": 0.3, "layers": [{"dur": 0.5, "gain": 0.01}]})");
    EXPECT_NEAR(Peak(*soft), 0.3 * 32767, 200);  // scaled to its level whatever its gains
}

TEST(Synth, ALoopJoinsItsEndToItsStartAtAZeroCrossing) {
    for (const char* recipe : {
             R"({"loop": true, "length": 1, "layers": [{"wave": "noise", "noise": "pink", "env": [0.05, 0, 1, 0.05]}]})",
             R"({"loop": true, "length": 1, "layers": [{"wave": "saw", "freq": 55.3, "tremolo": [9.2, 0.4], "filter": {"type": "lowpass", "freq": 300}}]})",
             R"({"loop": true, "length": 2, "layers": [{"tempo": 120, "notes": "C5 E5 G5 C6:1", "env": [0.01, 0.2, 0.5, 0.6]}]})"}) {
        auto clip = Make(recipe);
        ASSERT_TRUE(clip) << recipe;
        const auto& s = clip->samples();
        int largestStep = 0;
        for (size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
        EXPECT_TRUE((s.back() < 0) != (s.front() < 0) || s.front() == 0) << recipe;  // it starts at a zero crossing
        EXPECT_LE(std::abs(s.front() - s.back()), largestStep) << recipe;  // the seam is no bigger a step than any other
    }
}

TEST(Synth, ARecipeItCannotReadGivesNoClipAndSaysWhy) {
    struct Case {
        const char* recipe;
        const char* why;
    };
    for (Case c : {Case{R"([1, 2])", "not an object"},
                   Case{R"({})", "layers"},
                   Case{R"({"layers": []})", "\"layers\" is not a list"},
                   Case{R"({"layers": [{"wave": "buzz", "dur": 1}]})", "unknown wave \"buzz\""},
                   Case{R"({"layers": [{"note": "H5", "dur": 1}]})", "\"H5\" is not a note name"},
                   Case{R"({"layers": [{"notes": "C5:0"}]})", "no beat count"},
                   Case{R"({"layers": [{"notes": "C5", "tempo": 0}]})", "\"tempo\" = 0 is outside"},
                   Case{R"({"layers": [{"dur": 1, "env": [0.1, 0.2]}]})", "\"env\" is not a list of 4 numbers"},
                   Case{R"({"layers": [{"dur": "long"}]})", "\"dur\" is not a number"},
                   Case{R"({"layers": [{"freq": 440}]})", "needs a clip \"length\""},
                   Case{R"({"loop": true, "layers": [{"dur": 1}]})", "a loop needs its \"length\""},
                   Case{R"({"length": 600, "layers": [{"dur": 1}]})", "\"length\" = 600 is outside"},
                   Case{R"({"layers": [{"dur": 1, "filter": {"type": "notch"}}]})", "unknown filter \"notch\""}}) {
        Log::ClearHistory();
        EXPECT_EQ(Make(c.recipe), nullptr) << c.recipe;
        EXPECT_TRUE(Log::Contains("cannot make the sound \"sound\"")) << c.recipe;
        EXPECT_TRUE(Log::Contains(c.why)) << c.recipe << " should say " << c.why;
    }
}
