#pragma once
#include "engine/core/Vec2.h"

#include <algorithm>
#include <initializer_list>

namespace engine {

// An axis-aligned rectangle: world bounds of something drawn, or a pixel area of a texture
// (origin at the texture's bottom left, y up).
struct Rect {
    Vec2 min, max;

    static constexpr Rect FromSize(float x, float y, float width, float height) { return {{x, y}, {x + width, y + height}}; }
    constexpr float width() const { return max.x - min.x; }
    constexpr float height() const { return max.y - min.y; }
    constexpr Vec2 size() const { return max - min; }
    constexpr Vec2 center() const { return (min + max) * 0.5f; }
    constexpr bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    constexpr bool Overlaps(const Rect& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
    }
    // The smallest rectangle holding every point given (at least one).
    static Rect Around(std::initializer_list<Vec2> points) {
        Rect r{*points.begin(), *points.begin()};
        for (Vec2 p : points) r.Encapsulate(p);
        return r;
    }
    void Encapsulate(Vec2 p) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace engine
