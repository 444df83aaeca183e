#pragma once
#include "engine/app/Backend.h"

#include <memory>

namespace engine {

class HeadlessRenderer;

// No window and no sound card: frames are drawn into an offscreen surface (for screenshots)
// and input comes only from the automation driver.
class HeadlessBackend : public Backend {
public:
    HeadlessBackend();
    ~HeadlessBackend() override;

    bool PumpEvents() override { return true; }
    void Draw() override;
    void Present() override {}
    bool Screenshot(const std::string& path) override;

private:
    std::unique_ptr<HeadlessRenderer> m_renderer;
};

}  // namespace engine
