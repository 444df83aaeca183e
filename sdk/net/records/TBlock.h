#pragma once
#include "sdk/net/records/RecordReader.h"

#include <string>

namespace pelmar {

// One creative of the publisher's own advertising, inside a cross-promotion rule.
struct TBlock {
    std::string Y;  // the publisher's ad id
    std::string C;  // click address
    std::string S;  // screen image path
    std::string I;  // icon image path
    std::string V;  // video path
    std::string T;  // title
    std::string D;  // description

    void ReadFields(const RecordReader& in);
    bool operator==(const TBlock&) const = default;
};

}  // namespace pelmar
