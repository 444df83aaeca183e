#pragma once
#include "engine/core/Vec3.h"

#include <string>

namespace engine {

class Collider;
class Node;

// What a query met. The pointers stay valid until the end of the frame (nothing is freed
// earlier); keep a NodeRef to hold on to the node longer. An empty hit reads as false.
struct Hit {
    Collider* collider = nullptr;  // a BoxCollider2D from Physics2D, a BoxCollider3D from Physics
    Node* node = nullptr;
    std::string tag;  // the node's tag
    Vec3 point;       // where the ray entered (the origin when it starts inside)
    float distance = 0;

    explicit operator bool() const { return collider != nullptr; }
};

}  // namespace engine
