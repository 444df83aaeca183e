#include "engine/render/Texture.h"

#include "engine/core/Log.h"
#include "engine/render/SvgTexture.h"
#include "engine/resources/Resources.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

namespace {

uint64_t NextId() {
    static uint64_t next = 0;
    return ++next;
}

struct Size {
    int width, height;
};

uint32_t BigEndian(const std::byte* p, int n) {
    uint32_t v = 0;
    for (int i = 0; i < n; ++i) v = (v << 8) | std::to_integer<uint32_t>(p[i]);
    return v;
}

// The pixel size from a PNG or JPEG header, read before decoding so that a small file that
// claims a huge image is refused without allocating it.
std::optional<Size> HeaderSize(std::span<const std::byte> b) {
    static constexpr uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    auto at = [&](size_t i) { return std::to_integer<uint8_t>(b[i]); };
    if (b.size() >= 24 && std::equal(kPng, kPng + 8, b.begin(), [](uint8_t x, std::byte y) { return x == std::to_integer<uint8_t>(y); }))
        return Size{static_cast<int>(BigEndian(&b[16], 4)), static_cast<int>(BigEndian(&b[20], 4))};
    if (b.size() < 4 || at(0) != 0xff || at(1) != 0xd8) return std::nullopt;
    size_t i = 2;
    while (i + 4 <= b.size()) {
        if (at(i) != 0xff) return std::nullopt;
        uint8_t marker = at(i + 1);
        if (marker == 0xff) { ++i; continue; }  // fill byte
        if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd8)) { i += 2; continue; }  // no length
        size_t length = BigEndian(&b[i + 2], 2);
        bool frame = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (frame) {
            if (i + 9 > b.size()) return std::nullopt;
            return Size{static_cast<int>(BigEndian(&b[i + 7], 2)), static_cast<int>(BigEndian(&b[i + 5], 2))};
        }
        if (length < 2) return std::nullopt;
        i += 2 + length;
    }
    return std::nullopt;
}

std::optional<std::vector<std::byte>> ReadFile(const std::string& path) {
    std::error_code ec;
    auto size = std::filesystem::file_size(path, ec);
    if (ec || size > Texture::kMaxBytes) {
        Log::Error("Texture: cannot read {} ({})", path, ec ? ec.message() : "larger than 16 MiB");
        return std::nullopt;
    }
    std::vector<std::byte> bytes(size);
    std::ifstream in(path, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
        Log::Error("Texture: cannot read {}", path);
        return std::nullopt;
    }
    return bytes;
}

std::shared_ptr<Texture> LoadUncached(std::string_view path) {
    auto full = Resources::FullPath(path, {".svg", ".png", ".jpg", ""});
    if (!full) {
        Log::Error("Texture: no image resource \"{}\"", path);
        return nullptr;
    }
    if (full->ends_with(".svg")) return SvgTexture::FromFile(*full);
    auto bytes = ReadFile(*full);
    if (!bytes) return nullptr;
    auto texture = Texture::FromImageBytes(*bytes);
    if (!texture) Log::Error("Texture: resource \"{}\" is not a usable image", path);
    return texture;
}

}  // namespace

Texture::Texture(int width, int height, SDL_Surface* surface)
    : m_width(width), m_height(height), m_surface(surface), m_id(NextId()) {}

Texture::~Texture() { SDL_FreeSurface(m_surface); }

std::shared_ptr<const Texture> Texture::Raster(float) const { return shared_from_this(); }

std::shared_ptr<Texture> Texture::Load(std::string_view path) {
    static std::map<std::string, std::shared_ptr<Texture>, std::less<>> cache;
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    auto texture = LoadUncached(path);
    cache.emplace(std::string(path), texture);
    return texture;
}

std::shared_ptr<Texture> Texture::FromImageBytes(std::span<const std::byte> bytes) {
    if (bytes.size() > kMaxBytes) {
        Log::Error("Texture: image of {} bytes refused (more than 16 MiB)", bytes.size());
        return nullptr;
    }
    auto size = HeaderSize(bytes);
    if (!size) {
        Log::Error("Texture: image of {} bytes refused (not PNG or JPEG)", bytes.size());
        return nullptr;
    }
    if (size->width <= 0 || size->height <= 0 || size->width > kMaxSide || size->height > kMaxSide) {
        Log::Error("Texture: image of {}x{} pixels refused (more than {} on a side)", size->width, size->height, kMaxSide);
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* decoded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!decoded) {
        Log::Error("Texture: image of {} bytes could not be decoded: {}", bytes.size(), IMG_GetError());
        return nullptr;
    }
    return FromSurface(decoded);
}

std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* surface) {
    if (!surface) return nullptr;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    if (!argb) {
        Log::Error("Texture: surface conversion failed: {}", SDL_GetError());
        return nullptr;
    }
    return std::shared_ptr<Texture>(new Texture(argb->w, argb->h, argb));
}

}  // namespace engine
