#pragma once
#include "engine/core/Vec3.h"

#include <string>

namespace engine {
class Node;
}

namespace game {

class Button;
class ToolHand;
class ToolHandToy;

// The hand tools of the washing screens, on their station buttons: the hand, the litter it
// picks up and the buckets that slide in. Laid out for the window's shape at build time.

// The hand that picks a tomato, paper and two lumps of mud off the bus (drawn at `busAt`,
// `busScale`) into one bucket. Its items are placed at random among six places on the body.
ToolHand& AddHandTool(Button& button, engine::Node& view, engine::Vec3 busAt, float busScale);

// The hand that sorts the litter and the toys of an interior into a litter bucket on the right
// and a toy box on the left, standing at `bucketY` and `boxY` and drawn at `scale`.
ToolHandToy& AddHandToyTool(Button& button, engine::Node& view, float bucketY, float boxY, float scale);

// The litter bucket's hit area is this many times its scale tall (the toy box's a little less).
constexpr float kBucketTall = 0.69f;

// A piece of litter ("mud") or a toy ("toy") that a hand picks up: "art/hand/<art>" with a hit
// area of its size.
engine::Node& AddHandItem(engine::Node& parent, std::string name, const std::string& tag, const std::string& art,
                          engine::Vec3 local, float scale);

}  // namespace game
