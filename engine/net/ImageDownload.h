#pragma once
#include "engine/net/HttpRequest.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {

// The bytes of an image at an address (a creative from a content host); turning them into a
// texture is the renderer's job. Neither queued nor retried.
class ImageDownload {
public:
    static constexpr size_t kMaxBytes = 8u << 20;

    // A GET of url. onDone, on the main thread inside HttpClient::Poll(), gets the bytes, or
    // nullopt after a network error, an HTTP error or a reply over maxBytes.
    static std::shared_ptr<HttpRequest> Start(std::string url, std::function<void(std::optional<std::string>)> onDone,
                                              size_t maxBytes = kMaxBytes);
};

}  // namespace engine
