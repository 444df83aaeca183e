#include "sdk/net/records/TQueue.h"

namespace pelmar {

void TQueue::ReadFields(const RecordReader& in) {
    in.Get("A", A);
    in.Get("R", R);
}

}  // namespace pelmar
