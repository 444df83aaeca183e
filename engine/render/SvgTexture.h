#pragma once
#include "engine/render/Texture.h"

#include <list>
#include <memory>
#include <string>

namespace engine {

// An SVG document drawn as a texture. Its source size comes from the document's width and
// height, or its viewBox when those are missing or relative. Raster(scale) rasterises the
// whole document at that scale rounded to a quarter octave, so a sprite is sharp at the size
// it is drawn and an animated scale does not rasterise every frame; the last few rasters are kept.
class SvgTexture : public Texture {
public:
    ~SvgTexture() override;

    static std::shared_ptr<SvgTexture> FromFile(const std::string& path);  // null, logged, when unreadable

    std::shared_ptr<const Texture> Raster(float scale) const override;

private:
    struct Handle;
    SvgTexture(int width, int height, std::unique_ptr<Handle> handle, std::string path);
    std::shared_ptr<const Texture> Rasterise(int width, int height) const;

    struct Kept {
        int bucket;
        std::shared_ptr<const Texture> raster;
    };
    std::unique_ptr<Handle> m_handle;
    std::string m_path;
    mutable std::list<Kept> m_rasters;  // most recently used first
};

}  // namespace engine
