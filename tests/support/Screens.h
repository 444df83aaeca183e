#pragma once
// Shared by the screenshot tests: where their pictures go and how near two colours must be.
#include "engine/core/Color.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace testsupport {

// $BG_BUILD_DIR/screens (CTest sets it), else a folder in the temp directory; never the sources.
inline std::filesystem::path ScreensDir() {
    const char* build = std::getenv("BG_BUILD_DIR");
    auto dir = (build ? std::filesystem::path(build) : std::filesystem::temp_directory_path() / "bg-render") / "screens";
    std::filesystem::create_directories(dir);
    return dir;
}

inline bool ColorNear(engine::Color a, engine::Color b, float tolerance = 0.05f) {
    return std::abs(a.r - b.r) < tolerance && std::abs(a.g - b.g) < tolerance && std::abs(a.b - b.b) < tolerance;
}

}  // namespace testsupport
