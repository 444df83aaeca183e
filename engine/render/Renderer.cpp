#include "engine/render/Renderer.h"

#include "engine/anim/LineRenderer.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Log.h"
#include "engine/input/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Drawable.h"
#include "engine/scene/World.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <unordered_map>
#include <vector>

namespace engine {

namespace {

// One thing to draw in a camera pass, with the keys it is ordered by.
struct Item {
    float z;
    int sortingOrder;
    uint32_t treeIndex;
    uint32_t sequence;
    const Drawable* drawable = nullptr;
    const LineRenderer* line = nullptr;
    const ParticleSystem* particles = nullptr;
};

// The pre-order index of every active node (scene first, then the kept nodes), and the
// line and particle components met on the way: they are not Drawables.
struct Tree {
    std::unordered_map<const Node*, uint32_t> index;
    std::vector<std::pair<const LineRenderer*, uint32_t>> lines;
    std::vector<std::pair<const ParticleSystem*, uint32_t>> particles;

    void Walk(const Node& node) {
        if (!node.ActiveInHierarchy()) return;
        uint32_t i = static_cast<uint32_t>(index.size());
        index.emplace(&node, i);
        for (const auto& c : node.components()) {
            if (!c->enabled || dynamic_cast<const Drawable*>(c.get())) continue;
            if (auto* l = dynamic_cast<const LineRenderer*>(c.get())) lines.emplace_back(l, i);
            else if (auto* p = dynamic_cast<const ParticleSystem*>(c.get())) particles.emplace_back(p, i);
        }
        for (const auto& child : node.children()) Walk(*child);
    }
};

}  // namespace

Renderer::Renderer() = default;

Renderer::~Renderer() = default;

void Renderer::Attach(SDL_Renderer* renderer, int width, int height) {
    m_sdl = renderer;
    m_width = width;
    m_height = height;
    m_canvas = renderer ? std::make_unique<Canvas>(renderer) : nullptr;
}

void Renderer::Detach() {
    m_canvas.reset();  // its textures belong to the SDL renderer about to go
    m_sdl = nullptr;
}

void Renderer::DrawFrame() {
    Prepare();
    DrawCameras();
    if (m_sdl) Present();
}

void Renderer::DrawCameras() {
    if (!m_sdl) return;
    SDL_SetRenderDrawColor(m_sdl, 0, 0, 0, 255);
    SDL_RenderClear(m_sdl);
    if (!World::Exists()) return;

    Tree tree;
    World::Current().ForEachRoot([&](Node& root) { tree.Walk(root); });
    std::vector<Item> all;
    uint32_t sequence = 0;
    for (const Drawable* d : Drawable::All()) {
        if (!d->enabled) continue;
        auto it = tree.index.find(&d->node());
        if (it != tree.index.end()) all.push_back({d->node().position().z, d->sortingOrder, it->second, sequence++, d});
    }
    for (auto [l, i] : tree.lines) all.push_back({l->node().position().z, l->sortingOrder, i, sequence++, nullptr, l});
    for (auto [p, i] : tree.particles) all.push_back({p->node().position().z, p->sortingOrder, i, sequence++, nullptr, nullptr, p});
    std::sort(all.begin(), all.end(), [](const Item& a, const Item& b) {
        if (a.z != b.z) return a.z > b.z;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (a.treeIndex != b.treeIndex) return a.treeIndex < b.treeIndex;
        return a.sequence < b.sequence;
    });

    std::vector<Camera*> cameras;
    for (Camera* c : Camera::All())
        if (c->enabled && tree.index.contains(&c->node())) cameras.push_back(c);
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });

    for (Camera* camera : cameras) {
        m_canvas->BeginCamera(*camera, m_width, m_height);
        if (camera->clearColor) {
            const Color& c = camera->background;
            auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
            SDL_SetRenderDrawColor(m_sdl, byte(c.r), byte(c.g), byte(c.b), byte(c.a));
            SDL_SetRenderDrawBlendMode(m_sdl, SDL_BLENDMODE_NONE);
            SDL_RenderFillRect(m_sdl, nullptr);
        }
        float cameraZ = camera->node().position().z;
        for (const Item& item : all) {
            if (item.z < cameraZ) continue;
            Rect bounds = item.drawable ? item.drawable->Bounds() : item.line ? Canvas::Bounds(*item.line) : Canvas::Bounds(*item.particles);
            if (!bounds.Overlaps(m_canvas->view())) continue;
            if (item.drawable) item.drawable->Draw(*m_canvas);
            else if (item.line) m_canvas->DrawLine(*item.line);
            else m_canvas->DrawParticles(*item.particles);
        }
    }
    m_canvas->EndFrame();
}

bool Renderer::Screenshot(const std::string& path) {
    SDL_Surface* frame = m_sdl ? LastFrame() : nullptr;
    if (!frame) {
        Log::Error("Renderer: no frame to save to {}", path);
        return false;
    }
    std::error_code ec;
    if (auto dir = std::filesystem::path(path).parent_path(); !dir.empty()) std::filesystem::create_directories(dir, ec);
    if (IMG_SavePNG(frame, path.c_str()) != 0) {
        Log::Error("Renderer: cannot write {}: {}", path, IMG_GetError());
        return false;
    }
    return true;
}

Color Renderer::ReadPixel(int x, int y) {
    SDL_Surface* frame = m_sdl ? LastFrame() : nullptr;
    if (!frame || x < 0 || y < 0 || x >= frame->w || y >= frame->h) return Color::Clear();
    SDL_LockSurface(frame);
    const auto* row = static_cast<const uint8_t*>(frame->pixels) + static_cast<ptrdiff_t>(frame->h - 1 - y) * frame->pitch;
    uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];
    SDL_UnlockSurface(frame);
    return {((p >> 16) & 0xff) / 255.f, ((p >> 8) & 0xff) / 255.f, (p & 0xff) / 255.f, (p >> 24) / 255.f};
}

}  // namespace engine
