#include "engine/render/SdlRenderer.h"

#include "engine/core/Log.h"
#include "engine/input/Screen.h"

#include <SDL.h>

namespace engine {

SdlRenderer::SdlRenderer(SDL_Window* window, bool vsync) : m_window(window) {
    SDL_Renderer* sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
    if (!sdl) {
        Log::Warn("SdlRenderer: no hardware renderer ({}); drawing in software", SDL_GetError());
        sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!sdl) Log::Error("SdlRenderer: no renderer for the window: {}", SDL_GetError());
    int w = 0, h = 0;
    if (sdl) SDL_GetRendererOutputSize(sdl, &w, &h);
    Attach(sdl, w, h);
    if (sdl) Screen::SetSize(w, h);
}

SdlRenderer::~SdlRenderer() {
    SDL_Renderer* sdl = m_sdl;
    Detach();
    if (sdl) SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(m_capture);
}

void SdlRenderer::Resize(int w, int h) {
    SDL_SetWindowSize(m_window, w, h);
    Prepare();
}

void SdlRenderer::Prepare() {
    if (!m_sdl) return;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_sdl, &w, &h);
    if (w == width() && h == height()) return;
    SetSize(w, h);
    Screen::SetSize(w, h);
}

void SdlRenderer::Present() { SDL_RenderPresent(m_sdl); }

SDL_Surface* SdlRenderer::LastFrame() {
    // What a window shows after presenting cannot be read back; the same frame drawn again can.
    DrawCameras();
    if (!m_capture || m_capture->w != width() || m_capture->h != height()) {
        SDL_FreeSurface(m_capture);
        m_capture = SDL_CreateRGBSurfaceWithFormat(0, width(), height(), 32, SDL_PIXELFORMAT_ARGB8888);
    }
    if (!m_capture || SDL_RenderReadPixels(m_sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, m_capture->pixels, m_capture->pitch) != 0) {
        Log::Error("SdlRenderer: cannot read the frame back: {}", SDL_GetError());
        return nullptr;
    }
    return m_capture;
}

}  // namespace engine
