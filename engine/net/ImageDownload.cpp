#include "engine/net/ImageDownload.h"

#include "engine/net/HttpClient.h"

namespace engine {

std::shared_ptr<HttpRequest> ImageDownload::Start(std::string url,
                                                  std::function<void(std::optional<std::string>)> onDone,
                                                  size_t maxBytes) {
    HttpOptions options;
    options.maxReplyBytes = maxBytes;
    if (onDone)
        options.onDone = [onDone = std::move(onDone)](HttpRequest& r) {
            onDone(r.failed() ? std::nullopt : std::optional<std::string>(r.body()));
        };
    return HttpClient::Get(std::move(url), std::move(options));
}

}  // namespace engine
