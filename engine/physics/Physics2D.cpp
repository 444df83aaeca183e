#include "engine/physics/Physics2D.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/RayClip.h"
#include "engine/scene/Node.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace engine {

namespace {

constexpr float kMinDeterminant = 1e-12f;  // below it a box is flattened to nothing and cannot be met
constexpr float kTieDistance = 1e-5f;      // hits this close count as equally far (far below a pixel)

// One box as a query sees it: the inverse of its node's 2x2 world matrix, which carries a world
// offset from the box centre into the box's own axes, where the box spans [-hx, hx] x [-hy, hy].
struct Shape {
    BoxCollider2D* collider;
    float ia, ib, ic, id;
    float cx, cy, z;  // world centre
    float hx, hy;
};

// The boxes of active nodes, with their world bounds kept apart for the pre-test loop.
struct Cache {
    uint64_t stamp = 0;
    uint64_t version = UINT64_MAX;
    std::vector<float> minX, minY, maxX, maxY;
    std::vector<Shape> shapes;
    std::vector<uint32_t> candidates;

    void Rebuild(const ColliderRegistry& registry);
    void Add(BoxCollider2D& box);
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

void Cache::Rebuild(const ColliderRegistry& registry) {
    for (auto* v : {&minX, &minY, &maxX, &maxY}) v->clear();
    shapes.clear();
    for (Collider* c : registry.colliders()) Add(*static_cast<BoxCollider2D*>(c));
    candidates.resize(shapes.size());
    stamp = Node::ChangeStamp();
    version = registry.version();
}

void Cache::Add(BoxCollider2D& box) {
    const Node& node = box.node();
    if (!node.ActiveInHierarchy()) return;
    const Affine& m = node.LocalToWorld();
    float a = m.cx.x, b = m.cy.x, c = m.cx.y, d = m.cy.y;  // world xy = [a b; c d] * local xy + t
    float det = a * d - b * c;
    if (std::fabs(det) < kMinDeterminant) return;
    Vec3 centre = m.Point(box.offset());
    float hx = std::fabs(box.size().x) / 2, hy = std::fabs(box.size().y) / 2;
    float ex = std::fabs(a) * hx + std::fabs(b) * hy, ey = std::fabs(c) * hx + std::fabs(d) * hy;
    minX.push_back(centre.x - ex);
    maxX.push_back(centre.x + ex);
    minY.push_back(centre.y - ey);
    maxY.push_back(centre.y + ey);
    float inv = 1 / det;
    shapes.push_back({&box, d * inv, -b * inv, -c * inv, a * inv, centre.x, centre.y, centre.z, hx, hy});
}

// The ray's end on one axis; a zero step stays at the origin even for an infinite distance.
float RayEnd(float origin, float dir, float distance) { return dir == 0 ? origin : origin + dir * distance; }

}  // namespace

ColliderRegistry& Physics2D::Colliders() {
    static ColliderRegistry registry;
    return registry;
}

Hit Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance) {
    if (!(distance > 0)) distance = 0;
    Vec2 dir = distance > 0 ? direction.Normalized() : Vec2{};
    if (dir == Vec2{}) distance = 0;

    Cache& cache = TheCache();
    if (cache.stamp != Node::ChangeStamp() || cache.version != Colliders().version()) cache.Rebuild(Colliders());

    float endX = RayEnd(origin.x, dir.x, distance), endY = RayEnd(origin.y, dir.y, distance);
    float qx0 = std::min(origin.x, endX), qx1 = std::max(origin.x, endX);
    float qy0 = std::min(origin.y, endY), qy1 = std::max(origin.y, endY);
    const float *minX = cache.minX.data(), *maxX = cache.maxX.data();
    const float *minY = cache.minY.data(), *maxY = cache.maxY.data();
    uint32_t* candidates = cache.candidates.data();
    size_t count = 0, n = cache.shapes.size();
    for (size_t i = 0; i < n; ++i) {
        candidates[count] = static_cast<uint32_t>(i);
        count += (minX[i] <= qx1) & (maxX[i] >= qx0) & (minY[i] <= qy1) & (maxY[i] >= qy0);
    }

    const Shape* best = nullptr;
    float bestT = 0;
    for (size_t k = 0; k < count; ++k) {
        const Shape& s = cache.shapes[candidates[k]];
        if (!s.collider->enabled) continue;
        float rx = origin.x - s.cx, ry = origin.y - s.cy;
        float tmin = 0, tmax = distance;
        if (!ClipToSlab(s.ia * rx + s.ib * ry, s.ia * dir.x + s.ib * dir.y, s.hx, tmin, tmax) ||
            !ClipToSlab(s.ic * rx + s.id * ry, s.ic * dir.x + s.id * dir.y, s.hy, tmin, tmax))
            continue;
        bool better = !best || tmin < bestT - kTieDistance ||
                      (tmin <= bestT + kTieDistance &&
                       (s.z < best->z || (s.z == best->z &&
                                          s.collider->CreationOrder() > best->collider->CreationOrder())));
        if (better) {
            best = &s;
            bestT = tmin;
        }
    }
    if (!best) return {};
    Node& node = best->collider->node();
    Vec2 at = origin + dir * bestT;
    return {best->collider, &node, node.tag(), Vec3(at.x, at.y, best->z), bestT};
}

}  // namespace engine
