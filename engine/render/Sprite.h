#pragma once
#include "engine/core/Vec2.h"
#include "engine/render/Rect.h"
#include "engine/render/Texture.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// A picture cut from a texture: the pixel rectangle it takes (origin at the texture's bottom
// left), the pivot its node's position stands for (fractions of the rectangle, (0.5, 0.5) is the
// centre), how many of its pixels make one world unit, and the nine-slice border in pixels that
// a sliced SpriteRenderer keeps unstretched. An SVG 200 pixels wide at 100 pixels per unit is
// 2 world units wide. Sprites are values; renderers share them through shared_ptr.
class Sprite {
public:
    struct Border {  // value-initialise: Border{}
        float left, bottom, right, top;
        constexpr bool operator==(const Border&) const = default;
    };

    std::string name;                  // the resource path it came from, or a caller's name
    std::shared_ptr<Texture> texture;  // never null in a sprite made by the functions below
    Rect rect;                         // pixels of the texture
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;
    Border border{};

    Vec2 WorldSize() const { return rect.size() / pixelsPerUnit; }
    Rect UV() const;  // rect as fractions of the texture

    // A resource by path without extension ("art/garage/bus_3"), the whole texture, centred,
    // 100 pixels per unit. Cached by path; null (logged once) when missing.
    static std::shared_ptr<const Sprite> Load(std::string_view path);
    // A downloaded PNG or JPEG, the whole image, centred, 100 pixels per unit. Null when refused.
    static std::shared_ptr<const Sprite> FromImageBytes(std::span<const std::byte> bytes, std::string name = "");
    // Cut from a texture. A rect of zero size takes the whole texture; one reaching outside is
    // clipped to it. Null when texture is null.
    static std::shared_ptr<const Sprite> Create(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot = {0.5f, 0.5f},
                                                float pixelsPerUnit = 100, Border border = Border{}, std::string name = "");
};

}  // namespace engine
