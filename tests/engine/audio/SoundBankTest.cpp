#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Every key the game plays, and the fallback.
const std::vector<std::string> kGameKeys = {
    "musicStart", "busRide", "busAxel", "busStop", "passangerMove", "birds", "waterfall",
    "busRideIn", "leftRight", "busChoise", "choseTool", "sidePanelIn", "error", "magic",
    "spray", "brush", "wash", "water", "dry", "cleaner", "buttonNext", "takeMud", "takeTomato",
    "takePaper", "throwMud", "throwTomato", "throwPaper", "takeToy", "takeTrash", "throwToy",
    "throwTrash", "bucketIn", "trashCanIn", "sidePanelOut", "starterKeyUse", "scanerIn",
    "scanerOut", "scanerUse", "scanerFind", "wireFix", "fuel", "coin", "wheelPanel", "wheelChose",
    "wheelUp", "metalBridge", "btnStopIn", "btnStopPress", "changeLine", "placeWood", "doorOpen",
    "doorClose", "carsActivity", "btnLightPress", "chickensOut", "btnHornIn", "btnHornUse",
    "hummerIn", "hummerUse", "hummerOut", "waterPuddle", "test"};
const std::vector<std::string> kMusicKeys = {"musicStart", "musicWash", "musicRoad", "musicRepair"};
const std::vector<std::string> kLoopingEffects = {"busRide", "busAxel", "busStop", "passangerMove", "birds", "waterfall"};

bool Contains(const std::vector<std::string>& keys, const std::string& key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

}  // namespace

TEST(GameSoundList, HasEveryKeyTheGamePlaysAndMusicForTheScreens) {
    const SoundBank& bank = SoundBank::Game();
    for (const auto& key : kGameKeys) EXPECT_TRUE(bank.Find(key)) << key;
    for (const auto& key : kMusicKeys) EXPECT_TRUE(bank.Find(key)) << key;
    EXPECT_EQ(bank.Find("noSuchSound"), nullptr);
    for (const auto& clip : bank.clips()) EXPECT_EQ(bank.Find(clip->name()), clip);
}

TEST(GameSoundList, EveryClipHasAPlausibleLengthAndLevelAndNeverClips) {
    for (const auto& clip : SoundBank::Game().clips()) {
        const std::string& key = clip->name();
        if (Contains(kMusicKeys, key)) {
            EXPECT_GE(clip->length(), 8) << key;
            EXPECT_LE(clip->length(), 16) << key;
        } else if (Contains(kLoopingEffects, key)) {
            EXPECT_GE(clip->length(), 0.5) << key;
            EXPECT_LE(clip->length(), 5) << key;
        } else {
            EXPECT_GE(clip->length(), 0.05) << key;
            EXPECT_LE(clip->length(), 2) << key;
        }
        int peak = 0;
        for (int16_t s : clip->samples()) peak = std::max(peak, std::abs(int(s)));
        EXPECT_LT(peak, 32000) << key;   // below full scale: no clipping
        EXPECT_GT(peak, 8000) << key;    // and clearly audible
        if (Contains(kMusicKeys, key)) {
            EXPECT_LE(peak, 0.55 * 32767) << key;  // music stays soft under the effects
        }
    }
}

TEST(GameSoundList, DistinctKeysSoundDistinct) {
    std::map<std::vector<int16_t>, std::string> seen;
    for (const auto& clip : SoundBank::Game().clips()) {
        auto [it, fresh] = seen.emplace(clip->samples(), clip->name());
        EXPECT_TRUE(fresh) << clip->name() << " sounds exactly like " << it->second;
    }
}

TEST(GameSoundList, ClipsBeginAndEndNearSilenceAndLoopsJoinSeamlessly) {
    for (const auto& clip : SoundBank::Game().clips()) {
        const auto& s = clip->samples();
        const std::string& key = clip->name();
        EXPECT_LT(std::abs(s.front()), 330) << key;  // 1% of full scale
        EXPECT_LT(std::abs(s.back()), 330) << key;
        if (Contains(kMusicKeys, key) || Contains(kLoopingEffects, key)) {
            int largestStep = 0;
            for (size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
            EXPECT_LE(std::abs(s.back() - s.front()), largestStep) << key;
        }
    }
}

TEST(GameSoundList, SynthesisIsDeterministic) {
    SoundBank again = SoundBank::Load("GameSoundList");
    ASSERT_EQ(again.clips().size(), SoundBank::Game().clips().size());
    for (const auto& clip : SoundBank::Game().clips()) EXPECT_EQ(again.Find(clip->name())->samples(), clip->samples()) << clip->name();
}

TEST(SoundBank, LeavesOutRecordsItCannotReadAndKeepsTheRest) {
    Log::ClearHistory();
    SoundBank bank = SoundBank::FromText(R"({"Sounds": [
        {"key": "ding", "layers": [{"note": "C6", "dur": 0.1}]},
        {"layers": [{"dur": 0.1}]},
        {"key": "ding", "layers": [{"note": "C4", "dur": 0.3}]},
        {"key": "broken", "layers": [{"wave": "buzz", "dur": 0.1}]},
        "not a record",
        {"key": "dong", "layers": [{"note": "C5", "dur": 0.2}]}]})",
                                         "list");
    ASSERT_EQ(bank.clips().size(), 2u);
    EXPECT_EQ(bank.clips()[0]->name(), "ding");
    EXPECT_NEAR(bank.clips()[0]->length(), 0.12, 0.001);  // the first "ding" is kept
    EXPECT_EQ(bank.clips()[1]->name(), "dong");
    EXPECT_EQ(bank.Find("broken"), nullptr);
    EXPECT_TRUE(Log::Contains("sound 2 of \"list\" has no key"));
    EXPECT_TRUE(Log::Contains("the key \"ding\" repeats in \"list\""));
    EXPECT_TRUE(Log::Contains("cannot make the sound \"broken\""));
    EXPECT_TRUE(Log::Contains("sound 5 of \"list\" has no key"));
}

TEST(SoundBank, AListItCannotReadOrFindIsEmptyAndLogged) {
    struct Case {
        const char* text;
    };
    for (Case c : {Case{"{not json"}, Case{"[]"}, Case{R"({"Sounds": 3})"}}) {
        Log::ClearHistory();
        EXPECT_TRUE(SoundBank::FromText(c.text, "list").clips().empty()) << c.text;
        EXPECT_TRUE(Log::Contains("the sound list \"list\" has no \"Sounds\" array")) << c.text;
    }
    Log::ClearHistory();
    EXPECT_TRUE(SoundBank::Load("NoSuchSoundList").clips().empty());
    EXPECT_TRUE(Log::Contains("no sound list at \"NoSuchSoundList\""));
}
