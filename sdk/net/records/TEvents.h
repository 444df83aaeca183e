#pragma once
#include "sdk/net/records/RecordReader.h"

#include <string_view>

namespace pelmar {

// The reply to an analytics batch.
struct TEvents {
    int Result = 0;  // how many events of the batch the server accepted

    static RecordRead<TEvents> FromText(std::string_view _json);
    void ReadFields(const RecordReader& in);
};

}  // namespace pelmar
