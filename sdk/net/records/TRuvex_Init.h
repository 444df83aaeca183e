#pragma once
#include "sdk/net/records/RecordReader.h"
#include "sdk/net/records/TGlobalSetting.h"
#include "sdk/net/records/TRate.h"
#include "sdk/net/records/TRuvex_Reward.h"

#include <optional>
#include <string>
#include <string_view>

namespace pelmar {

// The reply to an init request (and the reserve text). Its scenario field "Q" is read
// separately as TRuvex_Scenario. A reply without "G" or "R" carries no settings or reward
// limits to apply, so those stay empty rather than taking defaults.
struct TRuvex_Init {
    std::optional<TGlobalSetting> G;
    std::optional<TRuvex_Reward> R;
    TRate A;        // carried; not applied from this reply
    std::string E;  // error text: when not empty, nothing of "G" and "R" is applied

    static RecordRead<TRuvex_Init> FromText(std::string_view _json);
    void ReadFields(const RecordReader& in);
};

}  // namespace pelmar
