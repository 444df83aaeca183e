#pragma once
#include "engine/core/Quat.h"
#include "engine/core/Vec3.h"

namespace engine {

// An affine transform: columns cx, cy, cz (rotation times scale) and translation t.
struct Affine {
    Vec3 cx{1, 0, 0}, cy{0, 1, 0}, cz{0, 0, 1}, t{0, 0, 0};

    static Affine TRS(Vec3 pos, const Quat& q, Vec3 scale) {
        // The columns of the quaternion's rotation matrix, each times its scale.
        float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
        float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
        float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
        return {Vec3{1 - 2 * (yy + zz), 2 * (xy + wz), 2 * (xz - wy)} * scale.x,
                Vec3{2 * (xy - wz), 1 - 2 * (xx + zz), 2 * (yz + wx)} * scale.y,
                Vec3{2 * (xz + wy), 2 * (yz - wx), 1 - 2 * (xx + yy)} * scale.z, pos};
    }
    Vec3 Point(Vec3 p) const { return t + cx * p.x + cy * p.y + cz * p.z; }
    Vec3 Vector(Vec3 v) const { return cx * v.x + cy * v.y + cz * v.z; }
    Affine operator*(const Affine& o) const { return {Vector(o.cx), Vector(o.cy), Vector(o.cz), Point(o.t)}; }
    Affine Inverse() const;
};

}  // namespace engine
