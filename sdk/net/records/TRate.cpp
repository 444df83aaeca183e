#include "sdk/net/records/TRate.h"

namespace pelmar {

int TRate::_RATE_APP_TIME_SHOW_NEXT = -1;
int TRate::_QID = -1;
int TRate::_MIN_COUNT_STAR_FOR_SHOW = -1;

RecordRead<TRate> TRate::FromText(std::string_view _json) { return RecordReader::Parse<TRate>(_json, "TRate"); }

void TRate::ReadFields(const RecordReader& in) {
    in.Get("N", N);
    in.Get("Q", Q);
    in.Get("R", R);
}

void TRate::Apply() const {
    _RATE_APP_TIME_SHOW_NEXT = N;
    _QID = Q;
    _MIN_COUNT_STAR_FOR_SHOW = R > 0 ? R : 2;
}

}  // namespace pelmar
