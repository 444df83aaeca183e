#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// gzip streams (RFC 1952) over zlib. Depends on nothing else of the engine, so the fuzz target
// can build it alone.
class Gzip {
public:
    static constexpr size_t kMaxInflated = 16u << 20;

    // The inflated bytes of one or more gzip members; nullopt when the input is not gzip, is
    // truncated or corrupt (a bad checksum included), has bytes after the last member, or
    // inflates past maxBytes. Never throws.
    static std::optional<std::string> Inflate(std::string_view gzip, size_t maxBytes = kMaxInflated);
    static std::string Compress(std::string_view bytes);  // one gzip member
};

}  // namespace engine
