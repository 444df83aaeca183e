#pragma once
#include "sdk/net/records/RecordReader.h"

#include <string_view>

namespace pelmar {

// The rate settings of a rate reply (also carried, unused, by the init reply).
struct TRate {
    int N = -1;  // the next rate-dialog time
    int Q = -1;  // the question id, sent back as "RuleId"
    int R = -1;  // the fewest stars that count as a good rating

    static RecordRead<TRate> FromText(std::string_view _json);
    void ReadFields(const RecordReader& in);
};

}  // namespace pelmar
