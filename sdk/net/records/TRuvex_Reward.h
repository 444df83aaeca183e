#pragma once
#include "sdk/net/records/RecordReader.h"

#include <string_view>

namespace pelmar {

// The reward limits, inside the init reply and as the reply to a reward event. A record
// without "D" has no daily limit, as the local store reads it.
struct TRuvex_Reward {
    bool I = false;  // ignore: nothing is stored
    int D = -1;      // most rewards per day; negative: no limit
    int S = 0;       // rewards shown in the last 24 hours
    int N = 0;       // Unix seconds of the next allowed show

    static RecordRead<TRuvex_Reward> FromText(std::string_view _json);
    void ReadFields(const RecordReader& in);
    void Apply() const;  // into the local store, unless ignored
};

}  // namespace pelmar
