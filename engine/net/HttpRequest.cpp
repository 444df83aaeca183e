#include "engine/net/HttpRequest.h"

#include "engine/routine/RoutineScheduler.h"

#include <algorithm>
#include <cctype>

namespace engine {

namespace {
bool SameName(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}
}  // namespace

std::string HttpRequest::header(std::string_view name) const {
    for (const auto& [n, v] : m_headers)
        if (SameName(n, name)) return v;
    return {};
}

void HttpRequest::Awaiter::await_suspend(std::coroutine_handle<> h) const {
    // The condition is built here rather than as a lambda in the routine's co_await expression,
    // which GCC 12 miscompiles.
    RoutineScheduler::Get().Suspend(h, RoutineTask::Wait::Until, 0, [r = request] { return r->done(); });
}

}  // namespace engine
