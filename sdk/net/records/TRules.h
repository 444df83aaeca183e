#pragma once
#include "sdk/net/records/RecordReader.h"
#include "sdk/net/records/TBlock.h"

#include <string>
#include <vector>

namespace pelmar {

// One rule of a scenario queue. A missing network or limit reads as on a new rule: no network
// (-99, so the rule is skipped) and no show limit (-1).
struct TRules {
    int U = 0;    // rule id, reported back as "RuleId"
    int A = -99;  // ad network number
    int L = -1;   // show limit: -1 none, 0 the rule is ignored, n > 0 at most n shows
    int V = 0;    // shows already counted against the limit
    int S = 0;    // show time in seconds
    int P = 0;    // lowest price level to try
    std::vector<TBlock> B;  // cross-promotion creatives (network 0 only)
    std::string T;  // carried, not used
    std::string I;  // carried, not used
    int R = 0;      // carried, not used
    std::string C;  // carried, not used

    void ReadFields(const RecordReader& in);
    bool operator==(const TRules&) const = default;
};

}  // namespace pelmar
