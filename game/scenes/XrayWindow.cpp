#include "game/scenes/XrayWindow.h"

#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace game {

namespace {

constexpr float kTiny = 1e-4f;

}  // namespace

// Rotation is left out: the frame only shakes a few degrees, under its thick border.
void XrayWindow::Update() {
    auto* renderer = Get<engine::SpriteRenderer>();
    if (!renderer) return;
    engine::Node* frame = Window.Get();
    float frameScale = frame ? frame->lossyScale().x : 0;
    float scale = node().lossyScale().x;
    if (!frame || !Picture || frameScale < kTiny || scale < kTiny) {
        renderer->sprite = nullptr;
        return;
    }
    engine::Vec2 f = frame->position().xy(), c = node().position().xy();
    engine::Vec2 halfWindow = WindowSize * (0.5f * frameScale), halfPicture = Picture->WorldSize() * (0.5f * scale);
    engine::Vec2 lo{std::max(f.x - halfWindow.x, c.x - halfPicture.x), std::max(f.y - halfWindow.y, c.y - halfPicture.y)};
    engine::Vec2 hi{std::min(f.x + halfWindow.x, c.x + halfPicture.x), std::min(f.y + halfWindow.y, c.y + halfPicture.y)};
    if (hi.x - lo.x < kTiny || hi.y - lo.y < kTiny) {
        renderer->sprite = nullptr;
        return;
    }
    // World to the picture's pixels (origin at its bottom left, y up, as the world).
    float ppu = Picture->pixelsPerUnit;
    engine::Vec2 origin = c - halfPicture;
    engine::Rect cut{(lo - origin) * (ppu / scale), (hi - origin) * (ppu / scale)};
    cut.min += Picture->rect.min;
    cut.max += Picture->rect.min;
    // The overlap lies inside the picture; rounding can put its edge a hair past the texture's.
    const engine::Rect& whole = Picture->rect;
    cut = {{std::clamp(cut.min.x, whole.min.x, whole.max.x), std::clamp(cut.min.y, whole.min.y, whole.max.y)},
           {std::clamp(cut.max.x, whole.min.x, whole.max.x), std::clamp(cut.max.y, whole.min.y, whole.max.y)}};
    if (renderer->sprite && cut == m_cut) return;
    m_cut = cut;
    engine::Vec2 pivot{(c.x - lo.x) / (hi.x - lo.x), (c.y - lo.y) / (hi.y - lo.y)};
    renderer->sprite = engine::Sprite::Create(Picture->texture, cut, pivot, ppu, {}, Picture->name);
}

}  // namespace game
