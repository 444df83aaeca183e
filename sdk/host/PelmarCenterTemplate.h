#pragma once

namespace pelmar {

// Registers the SDK root template "Pelmar/PelmarCenter": the root with PelmarCenter and
// PelmarAds, and its "Layouts" child with the SDK camera and the fader. Call once at start,
// before the first PelmarCenter::Create.
void RegisterPelmarCenterTemplate();

}  // namespace pelmar
