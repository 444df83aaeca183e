#pragma once
#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/scene/Component.h"

#include <vector>

namespace engine {

// An orthographic camera looking along +z from its node's position. orthographicSize is half
// the visible height in world units; the width follows the screen's aspect.
class Camera : public Component {
public:
    Camera();
    ~Camera() override;

    float orthographicSize = 1;
    int depth = 0;                // cameras draw in increasing depth
    bool clearColor = false;      // fill the screen with background before drawing
    Color background{0, 0, 0, 1};

    Vec3 ScreenToWorld(Vec2 screenPx) const;  // z of the result is the camera's z
    Vec2 WorldToScreen(Vec3 world) const;
    float HalfWidth() const;
    Vec2 Center() const;

    static Camera* main;  // the game's camera: the first one created, or the one set here
    static Vec3 TouchWorld();  // the primary touch through the main camera; the origin without one
    static const std::vector<Camera*>& All();
};

}  // namespace engine
