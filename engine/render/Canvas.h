#pragma once
#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/render/Rect.h"
#include "engine/render/Texture.h"

#include <array>
#include <cstdint>
#include <span>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Camera;
class LineRenderer;
class ParticleSystem;

// What drawables draw on: the renderer's target as seen by one camera at a time. Keeps the
// renderer's copy of every texture drawn lately (by Texture::id) and drops those unused for
// a while. Main thread only.
class Canvas {
public:
    // A corner of a triangle: target pixels (origin top left, y down), tint, and texture
    // coordinates as fractions from the texture's bottom left.
    struct Vertex {
        Vec2 position;
        Color color;
        Vec2 uv;
    };

    explicit Canvas(SDL_Renderer* renderer);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    void BeginCamera(const Camera& camera, int width, int height);
    void EndFrame();

    Vec2 ToPixels(Vec3 world) const;
    float PixelsPerUnit() const { return m_pixelsPerUnit; }  // target pixels per world unit
    const Rect& view() const { return m_view; }              // the world the camera sees

    // null texture: plain colour. A rectangle given as the triangles (top left, top right, bottom
    // right), (top left, bottom right, bottom left) is drawn as one copy by the software
    // renderer, many times faster than two triangles in another order.
    void DrawTriangles(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices);
    // corners in world space: bottom left, bottom right, top right, top left of the picture.
    void DrawQuad(const Texture& texture, Rect uv, const std::array<Vec3, 4>& corners, Color color);

    void DrawLine(const LineRenderer& line);
    void DrawParticles(const ParticleSystem& particles);
    static Rect Bounds(const LineRenderer& line);
    static Rect Bounds(const ParticleSystem& particles);

private:
    SDL_Texture* Upload(const Texture& texture);

    struct Uploaded {
        SDL_Texture* texture;
        uint64_t lastFrame;
    };
    SDL_Renderer* m_renderer;
    std::unordered_map<uint64_t, Uploaded> m_uploaded;
    uint64_t m_frame = 0;
    Vec2 m_center;
    Vec2 m_halfSize;
    float m_pixelsPerUnit = 1;
    Rect m_view;
};

}  // namespace engine
