#pragma once

namespace engine {
class Node;
}

namespace game {

// The band along the bottom edge that the banner and its backdrop strip cover while banners are
// in use. While a banner shows the SDK's blockers take every touch there, so nothing a child must
// touch or see to play (buttons, tools, hint arrows, drop places, the bus's working spots,
// animals) may reach into it; floor, road edge and scenery may. Screens are laid out once, when
// their scene is built, for the window's shape and the ads facade of that moment. `cameraSize`
// is the game camera's half-height on the screen: 1 on every screen but the narrow road.

// The world y of the lowest line a piece of play may reach: a little above the strip's top edge,
// or the screen's bottom edge when banners are not used or sit at the top.
float PlayBottom(float cameraSize = 1);

// `y` for a piece that reaches `below` under it, put up as far as it needs to keep clear of the band.
float AbovePlayBottom(float y, float below, float cameraSize = 1);

// The factor (at most 1) by which a column hanging from `top` down to `bottom` is squeezed toward
// `top` for its lowest piece, which reaches `below` under `bottom`, to keep clear of the band.
float SqueezeAbovePlayBottom(float top, float bottom, float below = 0);

// Puts `node` up as far as its hit area (its picture, when it has none) needs to keep clear of
// the band; x and z stay.
void LiftAbovePlayBottom(engine::Node& node);

}  // namespace game
