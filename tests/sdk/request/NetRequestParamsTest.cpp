#include "tests/sdk/request/RequestSandbox.h"

#include <any>
#include <optional>

namespace pelmar::testing {
namespace {

using Net = EAdNetworkType::E;
using Type = EAdUnitType::E;

class NetRequestParamsTest : public RequestSandbox {
protected:
    Fields Default() { return {{"Bundle", "com.pelmar.bus"}, {"GAID", "client-1"}, {"GaidType", "1"}, {"OSint", "1"}}; }
    Fields Ruvex(const char* test, const char* adType, const char* reset) {
        Fields f = Default();
        Fields rest{{"Test", test},
                    {"Test", "0"},
                    {"SDKVerC", "6.1.1.3"},
                    {"BundleVer", "27"},
                    {"H", std::to_string(dev()._SCREEN_HEIGHT())},
                    {"W", std::to_string(dev()._SCREEN_WIDTH())},
                    {"ScreenOrientation", std::to_string(dev()._SCREEN_ORIENTATION())},
                    {"Lang", dev()._DEVICE_LANGUAGE()},
                    {"OSV", "14"},
                    {"Make", dev()._MAKE()},
                    {"Model", dev()._MODEL()},
                    {"AdTypeId", adType},
                    {"ResetQueue", reset}};
        f.insert(f.end(), rest.begin(), rest.end());
        return f;
    }
    Fields Event(const char* network, const char* price, const char* adId, const char* adType) {
        Fields f = Default();
        f.emplace_back("AdNetworkId", network);
        f.emplace_back("AdPriceLevel", price);
        if (*adId) f.emplace_back("PelmarAdId", adId);
        Fields rest{{"BundleVer", "27"}, {"AdTypeId", adType}, {"T", "<T>"}, {"SDKVerC", "6.1.1.3"}};
        f.insert(f.end(), rest.begin(), rest.end());
        return f;
    }
};

TEST_F(NetRequestParamsTest, TheStartInitCarriesTheRuvexBlockTheListAndTheRequestedType) {
    Configure(true, EContentRating::_TEEN);
    std::optional<std::string> text;
    std::any extra;
    net->RuvexInit([&](std::string reply, std::any object) { text = reply, extra = object; }, Type::_SELECT, "0,1,2",
                   true);
    ASSERT_TRUE(StepUntil([&] { return text.has_value(); }, 5));
    EXPECT_NE(text->find("\"G\""), std::string::npos) << *text;
    EXPECT_EQ(std::any_cast<Type>(extra), Type::_SELECT);

    Fields expected = Ruvex("1", "-2", "1");
    expected.insert(expected.end(), {{"YOB", "0"}, {"Gender", "O"}, {"AdTypeList", "0,1,2"}});
    EXPECT_EQ(FieldsOf("/api/init"), expected);
    EXPECT_EQ(Requests("/api/init")[0]["headers"]["Accept-Encoding"], "gzip");
}

TEST_F(NetRequestParamsTest, AChildrensAppSendsNoBirthYearOrGenderAndEmptyValuesStayOut) {
    std::optional<Type> initType, scenarioType;
    net->RuvexInit([&](std::string, std::any t) { initType = std::any_cast<Type>(t); }, Type::_INTERSTITIAL, "", false);
    net->RuvexScenarioGet([&](std::string, std::any t) { scenarioType = std::any_cast<Type>(t); }, Type::_REWARD, true);
    ASSERT_TRUE(StepUntil([&] { return initType && scenarioType; }, 5));
    EXPECT_EQ(*initType, Type::_INTERSTITIAL);
    EXPECT_EQ(*scenarioType, Type::_REWARD);
    EXPECT_EQ(FieldsOf("/api/init"), Ruvex("0", "1", "0"));  // no "AdTypeList", no "YOB", no "Gender"
    EXPECT_EQ(FieldsOf("/api/gs"), Ruvex("0", "2", "1"));
}

TEST_F(NetRequestParamsTest, EachQueuedEventCarriesTheEventBlockThenItsOwnParameters) {
    net->SendEventLoaded(Net::_CROSS_PROMOTION, Type::_REWARD, 2, "ad-7");
    net->SendEventLoadFailed(Net::_ADMOB, Type::_BANNER, 0, "", 3);
    net->SendEventShowing(static_cast<Net>(12), Type::_INTERSTITIAL, 1, 201, "ad-8");
    net->SendEventShowingError(Net::_UNITY_ADS, 0, "", static_cast<Type>(7), "not & ready");
    net->SendEventClick(Net::_CROSS_PROMOTION, Type::_BANNER, 2, 101, "ad-9");
    ASSERT_TRUE(StepUntil([&] { return net->QueueCount() == 0; }, 5));

    auto with = [](Fields f, std::pair<std::string, std::string> last) {
        f.push_back(std::move(last));
        return f;
    };
    EXPECT_EQ(WithoutTime(FieldsOf("/api/ETAdLoaded")), Event("0", "2", "ad-7", "2"));
    EXPECT_EQ(WithoutTime(FieldsOf("/api/ETLoadFailed")), with(Event("3", "0", "", "0"), {"ErrorType", "3"}));
    EXPECT_EQ(WithoutTime(FieldsOf("/api/ETShow")), with(Event("-99", "1", "ad-8", "1"), {"RuleId", "201"}));
    EXPECT_EQ(WithoutTime(FieldsOf("/api/ETShowError")), with(Event("5", "0", "", "7"), {"Error", "not & ready"}));
    EXPECT_EQ(WithoutTime(FieldsOf("/api/ETClick")), with(Event("0", "2", "ad-9", "0"), {"RuleId", "101"}));
}

TEST_F(NetRequestParamsTest, SessionAndInstallReports) {
    net->SendSessionTime(42);
    net->OnInstallRefferer("utm_source=test&utm_medium=x");
    Fields session = Default();
    session.insert(session.end(), {{"OSV", "14"}, {"BundleVer", "27"}, {"TimerSec", "42"}, {"SDKVerC", "6.1.1.3"}});
    EXPECT_EQ(FieldsOf("/api/session"), session);
    Fields install = Default();
    install.insert(install.end(), {{"SDKVerC", "6.1.1.3"}, {"UtmRaw", "utm_source=test&utm_medium=x"}});
    EXPECT_EQ(FieldsOf("/api/install"), install);
    ASSERT_TRUE(StepUntil([] { return !dbLocal::_this()->_firstStart(); }, 5));  // the accepted install ends the first start
}

TEST_F(NetRequestParamsTest, RewardAndRateEventsAnswerTheirCallbacks) {
    std::optional<std::string> reward, rate;
    net->SendEventRewarded([&](std::string text, std::any) { reward = text; }, Net::_ADMOB, 1, 301, "", true);
    net->SendRateAppResult([&](std::string text, std::any) { rate = text; }, 4);
    ASSERT_TRUE(StepUntil([&] { return reward && rate; }, 5));
    EXPECT_EQ(WithoutTime(FieldsOf("/api/ETReward")),
              [&] {
                  Fields f = Event("3", "1", "", "2");
                  f.insert(f.end(), {{"RuleId", "301"}, {"RewardIgnore", "1"}});
                  return f;
              }());
    Fields firstRate = Event("0", "4", "", "0");
    firstRate.emplace_back("RuleId", "-1");  // no rate reply read yet
    EXPECT_EQ(WithoutTime(FieldsOf("/api/ETRateApp")), firstRate);

    NetRequest::ParseRate(*rate);  // the sandbox's rate reply: {"N": 0, "Q": 1, "R": 4}
    EXPECT_EQ(TRate::_QID, 1);
    EXPECT_EQ(TRate::_MIN_COUNT_STAR_FOR_SHOW, 4);
    ResetServer();
    net->SendRateAppResult({}, 5);
    EXPECT_EQ(FieldsOf("/api/ETRateApp").back(), (std::pair<std::string, std::string>{"RuleId", "1"}));
}

}  // namespace
}  // namespace pelmar::testing
