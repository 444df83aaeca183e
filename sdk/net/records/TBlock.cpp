#include "sdk/net/records/TBlock.h"

namespace pelmar {

void TBlock::ReadFields(const RecordReader& in) {
    in.Get("Y", Y);
    in.Get("C", C);
    in.Get("S", S);
    in.Get("I", I);
    in.Get("V", V);
    in.Get("T", T);
    in.Get("D", D);
}

}  // namespace pelmar
