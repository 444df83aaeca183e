#include "sdk/net/records/TRuvex_Reward.h"

#include "sdk/host/dbLocal.h"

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

void TRuvex_Reward::Apply() const {
    if (I) return;
    if (IdbLocal* db = dbLocal::_this()) db->SetRewardData(D, S, N);
}

}  // namespace pelmar
