#include "engine/render/Sprite.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <map>

namespace engine {

Rect Sprite::UV() const {
    float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
    return {{rect.min.x / w, rect.min.y / h}, {rect.max.x / w, rect.max.y / h}};
}

std::shared_ptr<const Sprite> Sprite::Load(std::string_view path) {
    static std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> cache;
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    auto sprite = Create(Texture::Load(path), {}, {0.5f, 0.5f}, 100, {}, std::string(path));
    cache.emplace(std::string(path), sprite);
    return sprite;
}

std::shared_ptr<const Sprite> Sprite::FromImageBytes(std::span<const std::byte> bytes, std::string name) {
    return Create(Texture::FromImageBytes(bytes), {}, {0.5f, 0.5f}, 100, {}, std::move(name));
}

std::shared_ptr<const Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot,
                                             float pixelsPerUnit, Border border, std::string name) {
    if (!texture) return nullptr;
    Rect whole = Rect::FromSize(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    if (rect.width() <= 0 || rect.height() <= 0) {
        rect = whole;
    } else {
        Rect clipped{{std::max(rect.min.x, 0.f), std::max(rect.min.y, 0.f)},
                     {std::min(rect.max.x, whole.max.x), std::min(rect.max.y, whole.max.y)}};
        if (clipped != rect) Log::Warn("Sprite {}: rectangle reaches outside its {}x{} texture; clipped", name, texture->width(), texture->height());
        rect = clipped.width() > 0 && clipped.height() > 0 ? clipped : whole;
    }
    if (!(pixelsPerUnit > 0)) {
        Log::Warn("Sprite {}: pixels per unit {} is not positive; using 100", name, pixelsPerUnit);
        pixelsPerUnit = 100;
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::move(name);
    sprite->texture = std::move(texture);
    sprite->rect = rect;
    sprite->pivot = pivot;
    sprite->pixelsPerUnit = pixelsPerUnit;
    sprite->border = border;
    return sprite;
}

}  // namespace engine
