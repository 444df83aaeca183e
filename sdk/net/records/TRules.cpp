#include "sdk/net/records/TRules.h"

namespace pelmar {

void TRules::ReadFields(const RecordReader& in) {
    in.Get("U", U);
    in.Get("A", A);
    in.Get("L", L);
    in.Get("V", V);
    in.Get("S", S);
    in.Get("P", P);
    in.Get("B", B);
    in.Get("T", T);
    in.Get("I", I);
    in.Get("R", R);
    in.Get("C", C);
}

}  // namespace pelmar
