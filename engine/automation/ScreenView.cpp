#include "engine/automation/ScreenView.h"

#include "engine/automation/NodeLocator.h"
#include "engine/input/Camera.h"
#include "engine/input/Screen.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <optional>

namespace engine {

namespace {

// The box's corners through the camera that shows its centre; nullopt when it is off the screen.
std::optional<HitArea> Seen(const BoxCollider2D& box, bool kept) {
    const Node& node = box.node();
    Vec2 half = box.size() * 0.5f;
    const Camera* cam = NodeLocator::ViewOf(node.TransformPoint(Vec3(box.offset())));
    if (!cam) return std::nullopt;
    auto* sprite = node.Get<SpriteRenderer>();
    // A hit area whose picture is drawn by a child (a cobweb that shrinks as it is cleaned) looks
    // as big as that picture.
    const Node* shown = sprite ? &node : node.childCount() > 0 ? node.GetChild(0) : nullptr;
    float picture = 0;
    if (shown && shown->Get<SpriteRenderer>()) {
        Vec3 scale = shown->lossyScale();
        picture = std::fabs(scale.x * scale.y);
    }
    HitArea area{box.CreationOrder(), {1e30f, 1e30f}, {-1e30f, -1e30f}, 0, sprite ? sprite->color.a : 1.f, picture, box.enabled, kept, cam};
    for (Vec2 corner : {Vec2{-half.x, -half.y}, Vec2{half.x, -half.y}, Vec2{-half.x, half.y}, Vec2{half.x, half.y}}) {
        Vec2 p = cam->WorldToScreen(node.TransformPoint(Vec3(box.offset() + corner)));
        area.min = {std::min(area.min.x, p.x), std::min(area.min.y, p.y)};
        area.max = {std::max(area.max.x, p.x), std::max(area.max.y, p.y)};
    }
    area.size = (area.max.x - area.min.x) * (area.max.y - area.min.y);
    area.min = {std::max(area.min.x, 0.f), std::max(area.min.y, 0.f)};
    area.max = {std::min(area.max.x, static_cast<float>(Screen::width)), std::min(area.max.y, static_cast<float>(Screen::height))};
    if (area.min.x >= area.max.x || area.min.y >= area.max.y) return std::nullopt;
    return area;
}

}  // namespace

bool HitArea::FirstAt(Vec2 screenPoint) const {
    Hit hit = Physics2D::OverlapPoint(camera->ScreenToWorld(screenPoint).xy());
    return hit && hit.collider->CreationOrder() == id;
}

std::vector<HitArea> ScreenView::HitAreas() {
    std::vector<HitArea> seen;
    World& world = World::Current();
    world.ForEachRoot([&](Node& root) {
        std::vector<BoxCollider2D*> boxes;
        root.GetAllInChildren(boxes);
        for (const BoxCollider2D* box : boxes)
            if (auto area = Seen(*box, &root == &world.keptRoot())) seen.push_back(*area);
    });
    return seen;
}

std::vector<Picture> ScreenView::Pictures() {
    std::vector<Picture> seen;
    World& world = World::Current();
    world.ForEachRoot([&](Node& root) {
        std::vector<SpriteRenderer*> sprites;
        root.GetAllInChildren(sprites);
        for (const SpriteRenderer* sprite : sprites) {
            const Node& node = sprite->node();
            const Camera* cam = NodeLocator::ViewOf(node.position());
            if (!cam) continue;
            Vec2 at = cam->WorldToScreen(node.position());
            if (at.x < 0 || at.y < 0 || at.x > Screen::width || at.y > Screen::height) continue;
            size_t name = sprite->sprite ? std::hash<std::string>{}(sprite->sprite->name) : 0;
            Vec3 scale = node.lossyScale();
            seen.push_back({node.CreationOrder(), at, std::fabs(scale.x * scale.y), name, &root == &world.keptRoot()});
        }
    });
    return seen;
}

}  // namespace engine
