#include "engine/net/Gzip.h"

#include <zlib.h>

#include <climits>

namespace engine {

namespace {
constexpr int kGzipWindow = 16 + MAX_WBITS;  // zlib's switch for the gzip wrapper
constexpr size_t kChunk = 16u << 10;

struct Inflater {
    z_stream z{};
    bool ok = inflateInit2(&z, kGzipWindow) == Z_OK;
    ~Inflater() {
        if (ok) inflateEnd(&z);
    }
};

struct Deflater {
    z_stream z{};
    bool ok = deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindow, 8, Z_DEFAULT_STRATEGY) == Z_OK;
    ~Deflater() {
        if (ok) deflateEnd(&z);
    }
};
}  // namespace

std::optional<std::string> Gzip::Inflate(std::string_view gzip, size_t maxBytes) try {
    if (gzip.size() > UINT_MAX) return std::nullopt;
    Inflater in;
    if (!in.ok) return std::nullopt;
    in.z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(gzip.data()));
    in.z.avail_in = static_cast<uInt>(gzip.size());

    std::string out;
    char chunk[kChunk];
    for (;;) {
        in.z.next_out = reinterpret_cast<Bytef*>(chunk);
        in.z.avail_out = sizeof chunk;
        int rc = inflate(&in.z, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) return std::nullopt;  // corrupt, or truncated (Z_BUF_ERROR)
        size_t produced = sizeof chunk - in.z.avail_out;
        if (out.size() + produced > maxBytes) return std::nullopt;
        out.append(chunk, produced);
        if (rc == Z_STREAM_END) {
            if (in.z.avail_in == 0) return out;
            // More bytes: another member, or damage that the next member's header check refuses.
            if (inflateReset(&in.z) != Z_OK) return std::nullopt;
        }
    }
} catch (...) {  // out of memory while growing the result
    return std::nullopt;
}

std::string Gzip::Compress(std::string_view bytes) {
    Deflater d;
    if (!d.ok || bytes.size() > UINT_MAX / 2) return {};
    std::string out(deflateBound(&d.z, static_cast<uLong>(bytes.size())) + 32, '\0');
    d.z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    d.z.avail_in = static_cast<uInt>(bytes.size());
    d.z.next_out = reinterpret_cast<Bytef*>(out.data());
    d.z.avail_out = static_cast<uInt>(out.size());
    if (deflate(&d.z, Z_FINISH) != Z_STREAM_END) return {};
    out.resize(d.z.total_out);
    return out;
}

}  // namespace engine
