#pragma once
#include "game/framework/Tool.h"

namespace game {

// A tool with no job of its own: the base behaviour only (pick up, follow, release, hide).
class ToolBase : public Tool {};

}  // namespace game
