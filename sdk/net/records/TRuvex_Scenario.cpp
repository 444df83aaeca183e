#include "sdk/net/records/TRuvex_Scenario.h"

namespace pelmar {

RecordRead<TRuvex_Scenario> TRuvex_Scenario::FromText(std::string_view _json) {
    return RecordReader::Parse<TRuvex_Scenario>(_json, "TRuvex_Scenario");
}

void TRuvex_Scenario::ReadFields(const RecordReader& in) { in.Get("Q", Q); }

}  // namespace pelmar
