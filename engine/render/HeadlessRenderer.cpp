#include "engine/render/HeadlessRenderer.h"

#include "engine/core/Log.h"
#include "engine/input/Screen.h"

#include <SDL.h>

namespace engine {

HeadlessRenderer::HeadlessRenderer() { Create(Screen::width, Screen::height); }

HeadlessRenderer::~HeadlessRenderer() {
    SDL_Renderer* sdl = m_sdl;
    Detach();
    if (sdl) SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(m_surface);
}

void HeadlessRenderer::Create(int w, int h) {
    SDL_Renderer* old = m_sdl;
    Detach();
    if (old) SDL_DestroyRenderer(old);
    SDL_FreeSurface(m_surface);
    m_surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = m_surface ? SDL_CreateSoftwareRenderer(m_surface) : nullptr;
    if (!sdl) Log::Error("HeadlessRenderer: no {}x{} offscreen renderer: {}", w, h, SDL_GetError());
    Attach(sdl, w, h);
}

void HeadlessRenderer::Resize(int w, int h) {
    Screen::SetSize(w, h);
    Create(Screen::width, Screen::height);
}

void HeadlessRenderer::Prepare() {
    if (Screen::width != width() || Screen::height != height()) Create(Screen::width, Screen::height);
}

}  // namespace engine
