#pragma once
#include "engine/core/Vec3.h"
#include "engine/physics/ColliderRegistry.h"
#include "engine/physics/Hit.h"

#include <vector>

namespace engine {

// Queries against the 3D hit areas (BoxCollider3D). Main thread only.
class Physics {
public:
    // Every enabled BoxCollider3D of an active node that the ray meets within `distance`, nearest
    // first (equal distances: the later-created collider first). A zero, negative or NaN
    // distance, or a zero direction, asks which boxes contain the origin.
    static std::vector<Hit> RaycastAll3D(Vec3 origin, Vec3 direction, float distance);

private:
    friend class BoxCollider3D;
    static ColliderRegistry& Colliders();
};

}  // namespace engine
