#include "engine/physics/Physics2D.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/RayClip.h"
#include "engine/scene/Node.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace engine {

namespace {

constexpr float kMinDeterminant = 1e-12f;  // below it a box is flattened to nothing and cannot be met
constexpr float kTieDistance = 1e-5f;      // hits this close count as equally far (far below a pixel)
constexpr float kNowhere = std::numeric_limits<float>::infinity();
static_assert(std::endian::native == std::endian::little, "the flag scan reads flag i at bit 8 i");

// One box as a query sees it: the inverse of its node's 2x2 world matrix, which carries a world
// offset from the box centre into the box's own axes, where the box spans [-hx, hx] x [-hy, hy].
struct Shape {
    BoxCollider2D* collider = nullptr;
    float ia = 0, ib = 0, ic = 0, id = 0;
    float cx = 0, cy = 0, z = 0;  // world centre
    float hx = 0, hy = 0;
};

// World data of every 2D collider, in registry order, with the world bounds kept apart for the
// pre-test loop. After a change somewhere in the scene it is refreshed: each box whose node's
// world transform is still the one it was placed with is left as it is.
struct Cache {
    uint64_t stamp = 0;
    uint64_t version = UINT64_MAX;
    std::vector<const Node*> nodes;
    std::vector<Affine> placedWith;
    std::vector<uint8_t> placed;  // 0: not placed since the last collider change, or inactive
    std::vector<float> minX, minY, maxX, maxY;
    std::vector<Shape> shapes;
    std::vector<uint8_t> overlaps;  // per box, padded to whole words of eight

    void Refresh(const ColliderRegistry& registry);
    void Relist(const ColliderRegistry& registry);  // takes the registry's colliders afresh
    void Place(size_t i, const Affine& m);
    void Hide(size_t i);
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

void Cache::Refresh(const ColliderRegistry& registry) {
    if (version != registry.version()) Relist(registry);
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (!nodes[i]->ActiveInHierarchy()) {
            Hide(i);
            continue;
        }
        const Affine& m = nodes[i]->LocalToWorld();
        if (placed[i] && std::memcmp(&m, &placedWith[i], sizeof m) == 0) continue;
        Place(i, m);
    }
    stamp = Node::ChangeStamp();
}

void Cache::Relist(const ColliderRegistry& registry) {
    size_t n = registry.colliders().size();
    nodes.resize(n);
    shapes.resize(n);
    for (size_t i = 0; i < n; ++i) {
        shapes[i].collider = static_cast<BoxCollider2D*>(registry.colliders()[i]);
        nodes[i] = &shapes[i].collider->node();
    }
    placedWith.resize(n);
    placed.assign(n, 0);
    for (auto* v : {&minX, &minY, &maxX, &maxY}) v->resize(n);
    overlaps.assign((n + 7) / 8 * 8, 0);
    version = registry.version();
}

void Cache::Place(size_t i, const Affine& m) {
    placedWith[i] = m;
    placed[i] = 1;
    Shape& s = shapes[i];
    float a = m.cx.x, b = m.cy.x, c = m.cx.y, d = m.cy.y;  // world xy = [a b; c d] * local xy + t
    float det = a * d - b * c;
    if (std::fabs(det) < kMinDeterminant) {
        minX[i] = minY[i] = kNowhere;
        maxX[i] = maxY[i] = -kNowhere;
        return;
    }
    Vec3 centre = m.Point(s.collider->offset());
    s.hx = std::fabs(s.collider->size().x) / 2;
    s.hy = std::fabs(s.collider->size().y) / 2;
    float ex = std::fabs(a) * s.hx + std::fabs(b) * s.hy, ey = std::fabs(c) * s.hx + std::fabs(d) * s.hy;
    minX[i] = centre.x - ex;
    maxX[i] = centre.x + ex;
    minY[i] = centre.y - ey;
    maxY[i] = centre.y + ey;
    float inv = 1 / det;
    s.ia = d * inv;
    s.ib = -b * inv;
    s.ic = -c * inv;
    s.id = a * inv;
    s.cx = centre.x;
    s.cy = centre.y;
    s.z = centre.z;
}

void Cache::Hide(size_t i) {
    placed[i] = 0;
    minX[i] = minY[i] = kNowhere;
    maxX[i] = maxY[i] = -kNowhere;
}

// The ray's end on one axis; a zero step stays at the origin even for an infinite distance.
float RayEnd(float origin, float dir, float distance) { return dir == 0 ? origin : origin + dir * distance; }

// Where the ray enters the box (0 when it starts inside), if it meets it within `distance`.
bool Enter(const Shape& s, Vec2 origin, Vec2 dir, float distance, float& t) {
    float rx = origin.x - s.cx, ry = origin.y - s.cy;
    float tmax = distance;
    t = 0;
    return ClipToSlab(s.ia * rx + s.ib * ry, s.ia * dir.x + s.ib * dir.y, s.hx, t, tmax) &&
           ClipToSlab(s.ic * rx + s.id * ry, s.ic * dir.x + s.id * dir.y, s.hy, t, tmax);
}

// Whether a hit on `s` at t wins over the best one so far.
bool Wins(const Shape& s, float t, const Shape* best, float bestT) {
    if (!best || t < bestT - kTieDistance) return true;
    if (t > bestT + kTieDistance) return false;
    if (s.z != best->z) return s.z < best->z;
    return s.collider->CreationOrder() > best->collider->CreationOrder();
}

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
    if (cache.stamp != Node::ChangeStamp() || cache.version != Colliders().version()) cache.Refresh(Colliders());

    // The pre-test runs over the bounds alone, a loop the compiler vectorises; the few boxes
    // that pass are then found a word of eight flags at a time.
    float endX = RayEnd(origin.x, dir.x, distance), endY = RayEnd(origin.y, dir.y, distance);
    float qx0 = std::min(origin.x, endX), qx1 = std::max(origin.x, endX);
    float qy0 = std::min(origin.y, endY), qy1 = std::max(origin.y, endY);
    const float *minX = cache.minX.data(), *maxX = cache.maxX.data();
    const float *minY = cache.minY.data(), *maxY = cache.maxY.data();
    uint8_t* overlaps = cache.overlaps.data();
    for (size_t i = 0, n = cache.shapes.size(); i < n; ++i)
        overlaps[i] = (minX[i] <= qx1) & (maxX[i] >= qx0) & (minY[i] <= qy1) & (maxY[i] >= qy0);

    const Shape* best = nullptr;
    float bestT = 0;
    for (size_t w = 0; w < cache.overlaps.size(); w += 8) {
        uint64_t word;
        std::memcpy(&word, overlaps + w, sizeof word);
        for (; word; word &= word - 1) {
            const Shape& s = cache.shapes[w + static_cast<size_t>(std::countr_zero(word)) / 8];
            float t;
            if (s.collider->enabled && Enter(s, origin, dir, distance, t) && Wins(s, t, best, bestT)) {
                best = &s;
                bestT = t;
            }
        }
    }
    if (!best) return {};
    Node& node = best->collider->node();
    Vec2 at = origin + dir * bestT;
    return {best->collider, &node, node.tag(), Vec3(at.x, at.y, best->z), bestT};
}

}  // namespace engine
