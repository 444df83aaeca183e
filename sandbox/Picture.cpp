#include "sandbox/Picture.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace sandbox {

namespace {
void PutU32(std::string& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xff));
}

void PutChunk(std::string& out, const char* type, const std::string& data) {
    PutU32(out, static_cast<uint32_t>(data.size()));
    const size_t start = out.size();
    out.append(type, 4);
    out += data;
    const auto* crcFrom = reinterpret_cast<const Bytef*>(out.data() + start);
    PutU32(out, static_cast<uint32_t>(crc32(0, crcFrom, static_cast<uInt>(out.size() - start))));
}
}  // namespace

Picture::Picture(int width, int height, Rgba background)
    : m_width(width), m_height(height), m_pixels(static_cast<size_t>(width) * height, background) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("picture size must be positive");
}

void Picture::Set(int x, int y, Rgba colour) {
    if (x >= 0 && y >= 0 && x < m_width && y < m_height) m_pixels[static_cast<size_t>(y) * m_width + x] = colour;
}

void Picture::Rows(int fromY, int toY, Rgba colour) {
    for (int y = std::max(0, fromY); y < std::min(toY, m_height); ++y)
        for (int x = 0; x < m_width; ++x) Set(x, y, colour);
}

void Picture::Disc(float cx, float cy, float radius, Rgba colour) {
    for (int y = static_cast<int>(cy - radius); y <= static_cast<int>(cy + radius) + 1; ++y)
        for (int x = static_cast<int>(cx - radius); x <= static_cast<int>(cx + radius) + 1; ++x)
            if (std::hypot(x + 0.5f - cx, y + 0.5f - cy) <= radius) Set(x, y, colour);
}

void Picture::LowerArc(float cx, float cy, float innerRadius, float outerRadius, Rgba colour) {
    for (int y = static_cast<int>(cy); y <= static_cast<int>(cy + outerRadius) + 1; ++y)
        for (int x = static_cast<int>(cx - outerRadius); x <= static_cast<int>(cx + outerRadius) + 1; ++x) {
            const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            if (d >= innerRadius && d <= outerRadius) Set(x, y, colour);
        }
}

std::string Picture::EncodePng() const {
    std::string raw;
    raw.reserve(static_cast<size_t>(m_height) * (1 + 4 * static_cast<size_t>(m_width)));
    for (int y = 0; y < m_height; ++y) {
        raw.push_back('\0');  // filter type "none" for every scanline
        for (int x = 0; x < m_width; ++x) {
            const Rgba& p = m_pixels[static_cast<size_t>(y) * m_width + x];
            raw.append({static_cast<char>(p.r), static_cast<char>(p.g), static_cast<char>(p.b), static_cast<char>(p.a)});
        }
    }
    uLongf packedSize = compressBound(raw.size());
    std::string packed(packedSize, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(raw.data()),
                  raw.size(), Z_DEFAULT_COMPRESSION) != Z_OK)
        throw std::runtime_error("compress2 failed");
    packed.resize(packedSize);

    std::string header;
    PutU32(header, static_cast<uint32_t>(m_width));
    PutU32(header, static_cast<uint32_t>(m_height));
    header.append({8, 6, 0, 0, 0});  // bit depth 8, colour type RGBA, deflate, adaptive filters, no interlace

    std::string png("\x89PNG\r\n\x1a\n", 8);
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", packed);
    PutChunk(png, "IEND", "");
    return png;
}

}  // namespace sandbox
