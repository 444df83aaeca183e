#pragma once
#include "sdk/net/records/RecordReader.h"
#include "sdk/net/records/TQueue.h"

#include <string_view>
#include <vector>

namespace pelmar {

// The scenario part of an init or scenario reply: the queues in the server's order. A reply
// without "Q" is read and has no queues.
struct TRuvex_Scenario {
    std::vector<TQueue> Q;

    static RecordRead<TRuvex_Scenario> FromText(std::string_view _json);
    void ReadFields(const RecordReader& in);
};

}  // namespace pelmar
