#pragma once
#include <algorithm>
#include <cmath>

namespace engine {

// Clips the ray parameter range [tmin, tmax] to the slab |origin + t * dir| <= half of one axis
// of a box-centred frame; false when nothing is left. A ray parallel to the slab keeps its
// range only if it runs inside it.
inline bool ClipToSlab(float origin, float dir, float half, float& tmin, float& tmax) {
    if (dir == 0) return std::fabs(origin) <= half;
    float t1 = (-half - origin) / dir, t2 = (half - origin) / dir;
    if (t1 > t2) std::swap(t1, t2);
    tmin = std::max(tmin, t1);
    tmax = std::min(tmax, t2);
    return tmin <= tmax;
}

}  // namespace engine
