#pragma once
#include "engine/routine/Routine.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

struct RoutineTask;

// A weak handle to a started routine.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineTask> t) : m_task(std::move(t)) {}
    bool IsRunning() const;
    void Stop();

    // `co_await handle` waits until that routine has ended (at once if it is not running).
    struct Awaiter;
    Awaiter operator co_await() const;

private:
    std::weak_ptr<RoutineTask> m_task;
};

// Something that routines run on. Its routines end with it: when it is destroyed, and when
// IsHostActive() turns false (a behaviour's node, or an ancestor, is deactivated).
class RoutineHost {
public:
    RoutineHost() = default;
    RoutineHost(const RoutineHost&) = delete;
    RoutineHost& operator=(const RoutineHost&) = delete;
    virtual ~RoutineHost();

    // Runs the routine at once up to its first wait. On an inactive host it does nothing and logs.
    RoutineHandle StartRoutine(Routine routine);
    void StopAllRoutines();
    bool HasRunningRoutines() const;

    virtual bool IsHostActive() const { return true; }
    virtual std::string HostName() const { return "routine host"; }

private:
    friend class RoutineScheduler;
    std::vector<std::weak_ptr<RoutineTask>> m_tasks;
};

struct RoutineHandle::Awaiter {
    std::weak_ptr<RoutineTask> task;
    bool await_ready() const noexcept;
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};

}  // namespace engine
