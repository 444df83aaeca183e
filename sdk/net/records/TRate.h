#pragma once
#include "sdk/net/records/RecordReader.h"

#include <string_view>

namespace pelmar {

// The rate settings of a rate reply (also carried, unused, by the init reply).
struct TRate {
    int N = -1;  // the next rate-dialog time
    int Q = -1;  // the question id, sent back as "RuleId"
    int R = -1;  // the fewest stars that count as a good rating

    // The values of the last rate reply applied; -1 until one is.
    static int _RATE_APP_TIME_SHOW_NEXT;
    static int _QID;
    static int _MIN_COUNT_STAR_FOR_SHOW;

    static RecordRead<TRate> FromText(std::string_view _json);
    void ReadFields(const RecordReader& in);
    void Apply() const;  // a fewest-stars value of 0 or less counts as 2
};

}  // namespace pelmar
