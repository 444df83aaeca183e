#include "engine/input/Camera.h"

#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace engine {

Camera* Camera::main = nullptr;

namespace {
std::vector<Camera*>& Cameras() {
    static std::vector<Camera*> all;
    return all;
}
}  // namespace

Camera::Camera() {
    Cameras().push_back(this);
    if (!main) main = this;
}

Camera::~Camera() {
    std::erase(Cameras(), this);
    if (main == this) main = Cameras().empty() ? nullptr : Cameras().front();
}

const std::vector<Camera*>& Camera::All() { return Cameras(); }

float Camera::HalfWidth() const { return orthographicSize * Screen::Aspect(); }

Vec2 Camera::Center() const { return node().position().xy(); }

Vec3 Camera::TouchWorld() { return main ? main->ScreenToWorld(Input::touchPosition()) : Vec3{}; }

Vec3 Camera::ScreenToWorld(Vec2 px) const {
    Vec2 c = Center();
    float u = px.x / static_cast<float>(Screen::width) * 2.f - 1.f;
    float v = px.y / static_cast<float>(Screen::height) * 2.f - 1.f;
    return {c.x + u * HalfWidth(), c.y + v * orthographicSize, node().position().z};
}

Vec2 Camera::WorldToScreen(Vec3 w) const {
    Vec2 c = Center();
    float u = (w.x - c.x) / HalfWidth();
    float v = (w.y - c.y) / orthographicSize;
    return {(u + 1.f) * 0.5f * static_cast<float>(Screen::width), (v + 1.f) * 0.5f * static_cast<float>(Screen::height)};
}

}  // namespace engine
