#include "engine/core/Quat.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {
constexpr float kDeg = std::numbers::pi_v<float> / 180.f;

float Wrap360(float d) {
    float r = std::fmod(d, 360.f);
    if (r < 0) r += 360.f;
    if (r >= 359.9995f) r = 0;
    return r;
}
}  // namespace

Quat Quat::AxisAngle(Vec3 axis, float degrees) {
    float h = degrees * kDeg * 0.5f;
    float s = std::sin(h);
    return {std::cos(h), axis.x * s, axis.y * s, axis.z * s};
}

Quat Quat::Euler(Vec3 d) {
    if (d.x == 0 && d.y == 0) return AxisAngle({0, 0, 1}, d.z);
    return AxisAngle({0, 1, 0}, d.y) * AxisAngle({1, 0, 0}, d.x) * AxisAngle({0, 0, 1}, d.z);
}

Vec3 Quat::ToEuler() const {
    // Inverse of Euler(): q = Ry * Rx * Rz.
    float sx = 2.f * (w * x - y * z);
    sx = std::fmax(-1.f, std::fmin(1.f, sx));
    float ex = std::asin(sx);
    float ey, ez;
    if (std::fabs(sx) < 0.9999f) {
        ey = std::atan2(2.f * (x * z + w * y), 1.f - 2.f * (x * x + y * y));
        ez = std::atan2(2.f * (x * y + w * z), 1.f - 2.f * (x * x + z * z));
    } else {
        ey = std::atan2(-2.f * (x * z - w * y), 1.f - 2.f * (y * y + z * z));
        ez = 0;
    }
    return {Wrap360(ex / kDeg), Wrap360(ey / kDeg), Wrap360(ez / kDeg)};
}

Quat Quat::operator*(const Quat& o) const {
    return {w * o.w - x * o.x - y * o.y - z * o.z, w * o.x + x * o.w + y * o.z - z * o.y,
            w * o.y - x * o.z + y * o.w + z * o.x, w * o.z + x * o.y - y * o.x + z * o.w};
}

Vec3 Quat::Rotate(Vec3 v) const {
    Vec3 u{x, y, z};
    Vec3 t = Vec3::Cross(u, v) * 2.f;
    return v + t * w + Vec3::Cross(u, t);
}

}  // namespace engine
