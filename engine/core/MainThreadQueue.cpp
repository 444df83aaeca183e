#include "engine/core/MainThreadQueue.h"

#include "engine/core/Log.h"

#include <exception>

namespace engine {

std::mutex MainThreadQueue::s_mutex;
std::vector<std::function<void()>> MainThreadQueue::s_pending;

void MainThreadQueue::Post(std::function<void()> action) {
    std::lock_guard lock(s_mutex);
    s_pending.push_back(std::move(action));
}

void MainThreadQueue::RunPending() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(s_mutex);
        batch.swap(s_pending);
    }
    for (auto& action : batch) {
        try {
            action();
        } catch (const std::exception& e) {
            Log::Error("main-thread action failed: {}", e.what());
        } catch (...) {
            Log::Error("main-thread action failed");
        }
    }
}

void MainThreadQueue::Clear() {
    std::lock_guard lock(s_mutex);
    s_pending.clear();
}

}  // namespace engine
