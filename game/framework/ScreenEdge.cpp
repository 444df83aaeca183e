#include "game/framework/ScreenEdge.h"

#include "engine/core/Log.h"
#include "engine/input/Camera.h"

namespace game {

float ScreenEdge::Left = 0;
float ScreenEdge::Right = 0;

void ScreenEdge::Init() {
    if (!engine::Camera::main) {
        engine::Log::Error("ScreenEdge.Init: no game camera; the edges stay at {} and {}", Left, Right);
        return;
    }
    Left = engine::Camera::main->ScreenToWorld({0, 0}).x;
    Right = -Left;
}

}  // namespace game
