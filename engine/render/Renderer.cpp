#include "engine/render/Renderer.h"

#include "engine/anim/LineRenderer.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Log.h"
#include "engine/input/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/DrawList.h"
#include "engine/core/Time.h"
#include "engine/render/Drawable.h"
#include "engine/render/SvgTexture.h"
#include "engine/scene/World.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <filesystem>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace engine {

namespace {
// Rasters of SVGs not drawn for this many frames are let go, looked at every kTrimEvery frames.
constexpr uint64_t kUnusedFrames = 120;
constexpr uint64_t kTrimEvery = 60;

// A new target's pages are mapped in at once: faulted in one by one by the first frame, they
// cost it several milliseconds (a 1280x720 frame spans 900 pages), more while other threads map
// memory too.
void MapPixels(SDL_Surface* surface) {
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    if (!surface->pixels) return;
    auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    auto begin = reinterpret_cast<uintptr_t>(surface->pixels) / page * page;
    auto end = reinterpret_cast<uintptr_t>(surface->pixels) + static_cast<uintptr_t>(surface->pitch) * static_cast<uintptr_t>(surface->h);
    madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);  // a hint: older kernels refuse it
#else
    (void)surface;
#endif
}

}  // namespace

Renderer::Renderer() : m_list(std::make_unique<DrawList>()) {}

Renderer::~Renderer() {
    m_canvas.reset();
    if (m_ownsTarget) SDL_FreeSurface(m_target);
}

void Renderer::MakeTarget(int width, int height) {
    SDL_Surface* made = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!made) Log::Error("Renderer: no {}x{} surface to draw on: {}", width, height, SDL_GetError());
    else SDL_SetSurfaceBlendMode(made, SDL_BLENDMODE_NONE);  // shown by copying, never blending
    UseTarget(made);
    m_ownsTarget = made != nullptr;
}

void Renderer::UseTarget(SDL_Surface* surface) {
    if (surface && surface != m_target) MapPixels(surface);
    m_canvas.reset();
    if (m_ownsTarget) SDL_FreeSurface(m_target);
    m_target = surface;
    m_ownsTarget = false;
    m_width = surface ? surface->w : 0;
    m_height = surface ? surface->h : 0;
    m_canvas = surface ? std::make_unique<Canvas>(surface) : nullptr;
}

void Renderer::DrawFrame(bool show) {
    Prepare();
    DrawCameras();
    if (show) ShowFrame();
}

void Renderer::ShowFrame() {
    if (m_canvas) Present();
}

void Renderer::DrawCameras() {
    if (!m_canvas) return;
    if (!World::Exists()) {
        m_canvas->Clear(Color::Black());
        return;
    }
    const std::vector<DrawList::Item>& items = m_list->Gather();
    m_cameras.clear();
    for (Camera* c : Camera::All())
        if (c->enabled && c->node().ActiveInHierarchy()) m_cameras.push_back(c);
    std::stable_sort(m_cameras.begin(), m_cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });

    // The screen starts black unless the first camera fills it with its background anyway.
    if (m_cameras.empty() || !m_cameras.front()->clearColor) m_canvas->Clear(Color::Black());
    for (Camera* camera : m_cameras) {
        m_canvas->BeginCamera(*camera, m_width, m_height);
        if (camera->clearColor) m_canvas->Clear(camera->background);
        float cameraZ = camera->node().position().z;
        m_visible.clear();
        m_rasters.clear();
        for (const DrawList::Item& item : items) {
            if (item.z < cameraZ) continue;
            if (item.line) {
                m_visible.push_back(&item);  // a line looks at its points once, for its bounds too
                continue;
            }
            Rect bounds = item.drawable ? item.drawable->Bounds() : Canvas::Bounds(*item.particles);
            if (!bounds.Overlaps(m_canvas->view())) continue;
            m_visible.push_back(&item);
            if (item.drawable) item.drawable->WillDraw(*m_canvas, m_rasters);
        }
        SvgTexture::PrepareRasters(m_rasters);
        for (const DrawList::Item* item : m_visible) {
            if (item->drawable) item->drawable->Draw(*m_canvas);
            else if (item->line) m_canvas->DrawLine(*item->line);
            else m_canvas->DrawParticles(*item->particles);
        }
    }
    m_canvas->EndFrame();
    if (Time::frameCount % kTrimEvery == 0) SvgTexture::TrimUnused(kUnusedFrames);
}

bool Renderer::Screenshot(const std::string& path) {
    SDL_Surface* frame = m_canvas ? m_target : nullptr;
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
    SDL_Surface* frame = m_canvas ? m_target : nullptr;
    if (!frame || x < 0 || y < 0 || x >= frame->w || y >= frame->h) return Color::Clear();
    SDL_LockSurface(frame);
    const auto* row = static_cast<const uint8_t*>(frame->pixels) + static_cast<ptrdiff_t>(frame->h - 1 - y) * frame->pitch;
    uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];
    SDL_UnlockSurface(frame);
    return {((p >> 16) & 0xff) / 255.f, ((p >> 8) & 0xff) / 255.f, (p & 0xff) / 255.f, (p >> 24) / 255.f};
}

}  // namespace engine
