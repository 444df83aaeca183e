#include "engine/core/Affine.h"

#include <cmath>

namespace engine {

Affine Affine::Inverse() const {
    // Rows of the inverse 3x3 are the cross products of the columns over the determinant.
    Vec3 r0 = Vec3::Cross(cy, cz), r1 = Vec3::Cross(cz, cx), r2 = Vec3::Cross(cx, cy);
    float det = Vec3::Dot(cx, r0);
    if (std::fabs(det) < 1e-12f) return {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    float inv = 1.f / det;
    r0 = r0 * inv;
    r1 = r1 * inv;
    r2 = r2 * inv;
    Affine a{{r0.x, r1.x, r2.x}, {r0.y, r1.y, r2.y}, {r0.z, r1.z, r2.z}, {}};
    a.t = -a.Vector(t);
    return a;
}

}  // namespace engine
