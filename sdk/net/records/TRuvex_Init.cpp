#include "sdk/net/records/TRuvex_Init.h"

namespace pelmar {

RecordRead<TRuvex_Init> TRuvex_Init::FromText(std::string_view _json) {
    return RecordReader::Parse<TRuvex_Init>(_json, "TRuvex_Init");
}

void TRuvex_Init::ReadFields(const RecordReader& in) {
    in.Get("G", G);
    in.Get("R", R);
    in.Get("A", A);
    in.Get("E", E);
}

}  // namespace pelmar
