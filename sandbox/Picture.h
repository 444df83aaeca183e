#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace sandbox {

// A small RGBA raster with the few shapes the creatives need, written out as PNG.
class Picture {
public:
    struct Rgba {
        uint8_t r, g, b, a;
    };

    Picture(int width, int height, Rgba background);

    int Width() const { return m_width; }
    int Height() const { return m_height; }

    void Rows(int fromY, int toY, Rgba colour);  // rows [fromY, toY), y grows downwards
    void Disc(float cx, float cy, float radius, Rgba colour);
    void LowerArc(float cx, float cy, float innerRadius, float outerRadius, Rgba colour);

    std::string EncodePng() const;  // 8-bit RGBA, no interlace

private:
    void Set(int x, int y, Rgba colour);

    int m_width;
    int m_height;
    std::vector<Rgba> m_pixels;
};

}  // namespace sandbox
