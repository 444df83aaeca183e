#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/storage/SettingsStore.h"
#include "engine/testing/Sim.h"
#include "sdk/ads/IPelmarAds.h"
#include "sdk/ads/PelmarAds.h"
#include "sdk/host/PelmarCenter.h"
#include "sdk/host/PelmarCenterTemplate.h"
#include "sdk/ui/Fader.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace pelmar {
namespace {

using engine::SettingsStore;

// 1/64 s frames are exact in binary: the fader's 1.34 units per second take 48 frames.
constexpr float kDt = 1.f / 64;

class PelmarSeamTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::ClearHistory();
        RegisterPelmarCenterTemplate();
    }

    // Creates the SDK and steps until it has reported.
    void CreateReady() {
        Create();
        sim.Step();
        ASSERT_EQ(results, std::vector{EPelmarResult::_INSTA});
    }
    void Create() {
        PelmarCenter::Create([this](EPelmarResult r) { results.push_back(r); });
    }
    float FaderAlpha() const {
        auto* fader = dynamic_cast<ui::Fader*>(ui::Fader::_this());
        return fader->mh_sprite->color.a;
    }
    bool FaderShown() const { return dynamic_cast<ui::Fader*>(ui::Fader::_this())->mh_obj->activeSelf(); }

    engine::testing::Sim sim{{.dt = kDt}};
    std::vector<EPelmarResult> results;
};

TEST_F(PelmarSeamTest, CreateReportsInstaInTheNextFrameThenAlreadyInstalledAtOnce) {
    Create();
    ASSERT_NE(PelmarCenter::_this(), nullptr);
    EXPECT_TRUE(results.empty());
    sim.Step();
    EXPECT_EQ(results, std::vector{EPelmarResult::_INSTA});

    Create();  // answered in the call, nothing new is built
    EXPECT_EQ(results, (std::vector{EPelmarResult::_INSTA, EPelmarResult::_ALREADY_INSTALLED}));
    sim.Step(3);
    EXPECT_EQ(results.size(), 2u);
    EXPECT_EQ(sim.world().keptRoot().childCount(), 1u);
}

TEST_F(PelmarSeamTest, RootIsKeptAcrossScenesAtItsPlace) {
    CreateReady();
    engine::Node* root = sim.world().keptRoot().Find("PelmarCenter");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->position(), (engine::Vec3{0, 10, 0}));
    EXPECT_EQ(&PelmarCenter::_this()->_host().node(), root);
    EXPECT_EQ(PelmarCenter::_this()->_iAds(), PelmarAds::_this());
    EXPECT_EQ(dynamic_cast<PelmarCenter*>(PelmarCenter::_thisExtra()), dynamic_cast<PelmarCenter*>(PelmarCenter::_this()));
}

TEST_F(PelmarSeamTest, MissingRootTemplateLogsAndNeverCallsBack) {
    engine::Resources::ClearTemplates();
    Create();
    sim.Step(3);
    EXPECT_EQ(PelmarCenter::_this(), nullptr);
    EXPECT_TRUE(results.empty());
    EXPECT_TRUE(engine::Log::Contains("ERROR.. 001"));
}

TEST_F(PelmarSeamTest, SwitchesStoreZeroForOnAndOneForOff) {
    CreateReady();
    auto* center = dynamic_cast<PelmarCenter*>(PelmarCenter::_this());
    struct Case {
        const char* key;
        bool (PelmarCenter::*get)();
        void (PelmarCenter::*set)(bool);
    };
    for (Case c : {Case{"mk_musicPelmarSetting", &PelmarCenter::GetMusic, &PelmarCenter::SetMusic},
                   Case{"mk_soundPelmarSetting", &PelmarCenter::GetSound, &PelmarCenter::SetSound}}) {
        SCOPED_TRACE(c.key);
        EXPECT_FALSE(SettingsStore::HasKey(c.key));
        EXPECT_TRUE((center->*c.get)());  // a fresh install: on, and written so
        EXPECT_EQ(SettingsStore::GetType(c.key), SettingsStore::Type::Int);
        EXPECT_EQ(SettingsStore::GetInt(c.key, -1), 0);
        (center->*c.set)(false);
        EXPECT_EQ(SettingsStore::GetInt(c.key, -1), 1);
        EXPECT_FALSE((center->*c.get)());
        (center->*c.set)(true);
        EXPECT_EQ(SettingsStore::GetInt(c.key, -1), 0);
        EXPECT_TRUE((center->*c.get)());
    }
}

TEST_F(PelmarSeamTest, WithoutAdsTheBannerIsOffAndInterstitialsAnswerNotUsedAtOnce) {
    CreateReady();
    IPelmarAds* ads = PelmarCenter::_this()->_iAds();
    EXPECT_FALSE(ads->BannerShow());
    ads->BannerSetFon(ads->BannerShow());
    EXPECT_FALSE(dynamic_cast<PelmarAds*>(ads)->m_isBackground);

    int beforeShow = 0;
    std::optional<EAdUnitStatus> closed;
    ads->InterstitialShow([&](bool) { ++beforeShow; }, [&](EAdUnitStatus s) { closed = s; });
    EXPECT_EQ(closed, EAdUnitStatus::_NOT_USED);
    EXPECT_EQ(beforeShow, 0);
    ads->InterstitialShow({}, {});  // empty callbacks are allowed
}

TEST_F(PelmarSeamTest, SettingsScreenReportsOpenThenClosedThenFinish) {
    CreateReady();
    std::vector<std::string> calls;
    PelmarCenter::_this()->LoadScenaSetting([&](bool s) { calls.push_back(s ? "closed:true" : "closed:false"); },
                                            [&] { calls.push_back("finish"); });
    EXPECT_EQ(calls, (std::vector<std::string>{"closed:false", "closed:true", "finish"}));
}

TEST_F(PelmarSeamTest, QuitDialogAnswersLater) {
    CreateReady();
    std::optional<EButtonResponse> answer;
    PelmarCenter::_thisExtra()->AppQuitTry([&](EButtonResponse r) { answer = r; });
    EXPECT_EQ(answer, EButtonResponse::_LAITER);
}

TEST_F(PelmarSeamTest, FaderStartsBlackAndClearsInAboutThreeQuartersOfASecond) {
    CreateReady();
    EXPECT_FALSE(FaderShown());
    int done = 0;
    ui::Fader::_this()->StartingFrom50([&] { ++done; });
    EXPECT_TRUE(FaderShown());
    EXPECT_FLOAT_EQ(FaderAlpha(), 1);

    ui::Fader::_this()->StartingFrom50([&] { done += 100; });  // dropped while the fade runs
    sim.Step(24);  // the progress falls from the next frame on
    EXPECT_NEAR(FaderAlpha(), 1 - 24 * kDt * ui::Fader::kSpeed, 1e-4);
    sim.Step(23);  // 47 steps of progress: still above 0
    EXPECT_EQ(done, 0);
    EXPECT_GT(FaderAlpha(), 0);
    sim.Step(1);  // 48 steps: 0.75 s
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(FaderAlpha(), 0);
    EXPECT_FALSE(FaderShown());

    ui::Fader::_this()->StartingFrom50([&] { ++done; });  // free again
    sim.Step(49);
    EXPECT_EQ(done, 2);
}

}  // namespace
}  // namespace pelmar
