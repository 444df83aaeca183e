#pragma once
#include "engine/core/Quat.h"
#include "engine/core/Vec3.h"

namespace engine {

// An affine transform: columns cx, cy, cz (rotation times scale) and translation t.
struct Affine {
    Vec3 cx{1, 0, 0}, cy{0, 1, 0}, cz{0, 0, 1}, t{0, 0, 0};

    static Affine TRS(Vec3 pos, const Quat& rot, Vec3 scale) {
        return {rot.Rotate({scale.x, 0, 0}), rot.Rotate({0, scale.y, 0}), rot.Rotate({0, 0, scale.z}), pos};
    }
    Vec3 Point(Vec3 p) const { return t + cx * p.x + cy * p.y + cz * p.z; }
    Vec3 Vector(Vec3 v) const { return cx * v.x + cy * v.y + cz * v.z; }
    Affine operator*(const Affine& o) const { return {Vector(o.cx), Vector(o.cy), Vector(o.cz), Point(o.t)}; }
    Affine Inverse() const;
};

}  // namespace engine
