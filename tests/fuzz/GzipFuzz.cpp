#include "engine/net/Gzip.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// Server replies are inflated as they come: any bytes must give nothing or at most the cap, and
// what they give must survive a round trip.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    constexpr size_t kCap = 1u << 20;
    auto out = engine::Gzip::Inflate({reinterpret_cast<const char*>(data), size}, kCap);
    if (!out) return 0;
    if (out->size() > kCap) std::abort();
    if (engine::Gzip::Inflate(engine::Gzip::Compress(*out), kCap) != out) std::abort();
    return 0;
}
