#include "sdk/net/records/TEvents.h"

namespace pelmar {

RecordRead<TEvents> TEvents::FromText(std::string_view _json) { return RecordReader::Parse<TEvents>(_json, "TEvents"); }

void TEvents::ReadFields(const RecordReader& in) { in.Get("Result", Result); }

}  // namespace pelmar
