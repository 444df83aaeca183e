#include "sdk/net/records/TRuvex_Reward.h"

namespace pelmar {

RecordRead<TRuvex_Reward> TRuvex_Reward::FromText(std::string_view _json) {
    return RecordReader::Parse<TRuvex_Reward>(_json, "TRuvex_Reward");
}

void TRuvex_Reward::ReadFields(const RecordReader& in) {
    in.Get("I", I);
    in.Get("D", D);
    in.Get("S", S);
    in.Get("N", N);
}

}  // namespace pelmar
