#pragma once
#include "engine/render/Renderer.h"

struct SDL_Window;

namespace engine {

// Draws into a window the app has made: SDL's hardware renderer with vsync where there is
// one, its software renderer otherwise. The screen follows the window's drawable size.
class SdlRenderer : public Renderer {
public:
    explicit SdlRenderer(SDL_Window* window, bool vsync = true);
    ~SdlRenderer() override;

    void Resize(int width, int height) override;  // resizes the window

protected:
    void Prepare() override;
    void Present() override;
    SDL_Surface* LastFrame() override;  // draws the frame again and reads it back

private:
    SDL_Window* m_window;
    SDL_Surface* m_capture = nullptr;
};

}  // namespace engine
