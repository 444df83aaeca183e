#pragma once
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// The only door from other threads into the game: Post() from any thread; the frame loop runs
// what was posted, in posting order, at the start of the next frame, on the main thread.
class MainThreadQueue {
public:
    static void Post(std::function<void()> action);  // any thread
    static void RunPending();                        // main thread, start of a frame
    static void Clear();

private:
    static std::mutex s_mutex;
    static std::vector<std::function<void()>> s_pending;
};

}  // namespace engine
