#include "game/scenes/BannerBand.h"

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "sdk/ads/PelmarAds.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game {

namespace {

constexpr float kGap = 0.03f;  // kept between the strip and a piece of play (at half-height 1), so the two never touch

// The lowest world y of a node's hit area, else of its picture; none for a node with neither.
float LowestY(const engine::Node& node) {
    if (const auto* area = node.Get<engine::BoxCollider2D>()) {
        engine::Vec2 h = area->size() * 0.5f, o = area->offset();
        float lowest = std::numeric_limits<float>::infinity();
        for (float x : {-h.x, h.x})
            for (float y : {-h.y, h.y}) lowest = std::min(lowest, node.TransformPoint({o.x + x, o.y + y, 0}).y);
        return lowest;
    }
    if (const auto* picture = node.Get<engine::SpriteRenderer>()) return picture->Bounds().min.y;
    return std::numeric_limits<float>::quiet_NaN();
}

}  // namespace

float PlayBottom(float cameraSize) {
    pelmar::IPelmarAds* ads = pelmar::PelmarAds::_this();
    const pelmar::IPelmarAdsGet* config = pelmar::PelmarAds::_thisGet();
    float height = ads && config && !pelmar::IsTop(config->_eBannerGravity()) ? ads->BannerGetHeight() : 0;
    // The banner's height is a fraction of the screen's, which shows 2 half-heights.
    return height > 0 ? cameraSize * (-1 + 2 * height + kGap) : -cameraSize;
}

float AbovePlayBottom(float y, float below, float cameraSize) { return std::max(y, PlayBottom(cameraSize) + below); }

float SqueezeAbovePlayBottom(float top, float bottom, float below) {
    float room = top - PlayBottom() - below, reach = top - bottom;
    return reach > room && reach > 0 ? std::max(room, 0.f) / reach : 1;
}

void LiftAbovePlayBottom(engine::Node& node) {
    float lowest = LowestY(node);
    if (std::isnan(lowest)) {
        engine::Log::Error("LiftAbovePlayBottom: {} has neither a hit area nor a picture; it stays where it is", node.name());
        return;
    }
    float up = PlayBottom() - lowest;
    if (up <= 0) return;
    engine::Vec3 p = node.position();
    node.SetPosition({p.x, p.y + up, p.z});
}

}  // namespace game
