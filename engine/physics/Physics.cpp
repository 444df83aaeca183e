#include "engine/physics/Physics.h"

#include "engine/physics/BoxCollider3D.h"
#include "engine/physics/RayClip.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kMinDeterminant = 1e-12f;  // below it a box is flattened to nothing and cannot be met
}

ColliderRegistry& Physics::Colliders() {
    static ColliderRegistry registry;
    return registry;
}

// The few 3D hit areas (the touch blocker's) are tested in a plain loop; the ray is carried into
// each box's space, where the box is axis-aligned, and the ray parameter stays the world distance.
std::vector<Hit> Physics::RaycastAll3D(Vec3 origin, Vec3 direction, float distance) {
    if (!(distance > 0)) distance = 0;
    Vec3 dir = distance > 0 ? direction.Normalized() : Vec3{};
    std::vector<Hit> hits;
    for (Collider* base : Colliders().colliders()) {
        auto* box = static_cast<BoxCollider3D*>(base);
        Node& node = box->node();
        if (!box->enabled || !node.ActiveInHierarchy()) continue;
        const Affine& m = node.LocalToWorld();
        if (std::fabs(Vec3::Dot(m.cx, Vec3::Cross(m.cy, m.cz))) < kMinDeterminant) continue;
        Affine inv = m.Inverse();
        Vec3 o = inv.Point(origin) - box->center(), d = inv.Vector(dir), size = box->size();
        float tmin = 0, tmax = distance;
        if (!ClipToSlab(o.x, d.x, std::fabs(size.x) / 2, tmin, tmax) ||
            !ClipToSlab(o.y, d.y, std::fabs(size.y) / 2, tmin, tmax) ||
            !ClipToSlab(o.z, d.z, std::fabs(size.z) / 2, tmin, tmax))
            continue;
        hits.push_back({box, &node, node.tag(), origin + dir * tmin, tmin});
    }
    std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.collider->CreationOrder() > b.collider->CreationOrder();
    });
    return hits;
}

}  // namespace engine
