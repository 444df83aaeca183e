#pragma once
#include "engine/core/Vec2.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Camera;

// A hit area as a person sees it: the screen rectangle (pixels, origin at the bottom left) round
// its box, cut to the screen, and how big and how opaque it looks.
struct HitArea {
    uint64_t id;  // the collider's creation order: the same hit area keeps it while it lives
    Vec2 min, max;
    float size;    // square pixels of the whole rectangle, uncut
    float alpha;   // of its node's picture; 1 without one
    float picture; // how big its picture is drawn (its node's, else its first child's), as the area its
                   // world scale gives; 0 without one
    bool enabled;  // queries meet it now (a switched-off one is still a thing a person sees)
    bool kept;     // of the nodes kept across scenes (the SDK's screens and advertisements)
    const Camera* camera;  // the one that shows it (valid until the tree changes)

    Vec2 Centre() const { return (min + max) * 0.5f; }
    // Whether a touch at the screen point meets this hit area first, not one in front of it.
    bool FirstAt(Vec2 screenPoint) const;
};

// A picture on the screen: a node that draws a sprite, at its screen point.
struct Picture {
    uint32_t id;    // the node's creation order
    Vec2 at;
    float scale;    // how big it is drawn, as the area its world scale gives (0: not seen)
    size_t sprite;  // the hash of its sprite's name: two copies of one picture share it
    bool kept;      // of the nodes kept across scenes
};

// What a person sees of the game, from the engine's side: the things to touch and the pictures,
// in tree order (the scene, then the nodes kept across scenes).
class ScreenView {
public:
    // The 2D hit areas of active nodes that show on the screen, switched off or not.
    static std::vector<HitArea> HitAreas();
    // The sprites of active nodes whose place is on the screen.
    static std::vector<Picture> Pictures();
};

}  // namespace engine
