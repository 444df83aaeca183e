#pragma once
#include "sdk/net/records/RecordReader.h"
#include "sdk/net/records/TRules.h"

#include <optional>
#include <vector>

namespace pelmar {

// The rules of one ad type. A queue without "A" belongs to no ad type (-99); a queue without
// "R" has no rule array, which is not the same as an empty one.
struct TQueue {
    int A = -99;
    std::optional<std::vector<TRules>> R;

    void ReadFields(const RecordReader& in);
    bool operator==(const TQueue&) const = default;
};

}  // namespace pelmar
