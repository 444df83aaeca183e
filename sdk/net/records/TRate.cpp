#include "sdk/net/records/TRate.h"

namespace pelmar {

RecordRead<TRate> TRate::FromText(std::string_view _json) { return RecordReader::Parse<TRate>(_json, "TRate"); }

void TRate::ReadFields(const RecordReader& in) {
    in.Get("N", N);
    in.Get("Q", Q);
    in.Get("R", R);
}

}  // namespace pelmar
