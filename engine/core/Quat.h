#pragma once
#include "engine/core/Vec3.h"

namespace engine {

// Rotation as a unit quaternion. Euler angles are degrees applied z first, then x, then y.
struct Quat {
    float w = 1, x = 0, y = 0, z = 0;

    static Quat AxisAngle(Vec3 axis, float degrees);
    static Quat Euler(Vec3 degrees);
    Vec3 ToEuler() const;  // degrees, each in [0, 360)
    Quat operator*(const Quat& o) const;
    Vec3 Rotate(Vec3 v) const;
    Quat Inverse() const { return {w, -x, -y, -z}; }
    bool IsIdentity() const { return w == 1 && x == 0 && y == 0 && z == 0; }
};

}  // namespace engine
