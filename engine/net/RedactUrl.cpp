#include "engine/net/RedactUrl.h"

#include <algorithm>

namespace engine {

std::string RedactUrl(std::string_view url) {
    size_t query = url.find('?');
    if (query == std::string_view::npos) return std::string(url);
    size_t end = std::min(url.find('#', query), url.size());

    std::string out(url.substr(0, query + 1));
    size_t pos = query + 1;
    while (pos <= end) {
        size_t next = std::min(url.find('&', pos), end);
        std::string_view param = url.substr(pos, next - pos);
        size_t eq = param.find('=');
        if (eq != std::string_view::npos && param.substr(0, eq) == "token")
            out.append("token=***");
        else
            out.append(param);
        if (next < end) out += '&';
        pos = next + 1;
    }
    out.append(url.substr(end));
    return out;
}

}  // namespace engine
