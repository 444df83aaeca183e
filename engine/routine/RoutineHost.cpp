#include "engine/routine/RoutineHost.h"

#include "engine/core/Log.h"
#include "engine/routine/Awaitables.h"
#include "engine/routine/RoutineScheduler.h"

#include <algorithm>

namespace engine {

bool RoutineHandle::IsRunning() const {
    auto t = m_task.lock();
    return t && !t->finished;
}

void RoutineHandle::Stop() { RoutineScheduler::Get().Stop(m_task.lock()); }

RoutineHandle::Awaiter RoutineHandle::operator co_await() const { return Awaiter{m_task}; }

bool RoutineHandle::Awaiter::await_ready() const noexcept {
    auto t = task.lock();
    return !t || t->finished;
}

void RoutineHandle::Awaiter::await_suspend(std::coroutine_handle<> h) const {
    RoutineScheduler::Get().Suspend(h, RoutineTask::Wait::Until, 0, [w = task] {
        auto t = w.lock();
        return !t || t->finished;
    });
}

RoutineHost::~RoutineHost() { StopAllRoutines(); }

RoutineHandle RoutineHost::StartRoutine(Routine routine) {
    if (!routine.Valid()) return {};
    if (!IsHostActive()) {
        Log::Error("StartRoutine: {} is inactive, the routine is not started", HostName());
        return {};
    }
    std::erase_if(m_tasks, [](const std::weak_ptr<RoutineTask>& w) {
        auto t = w.lock();
        return !t || t->finished;
    });
    auto task = RoutineScheduler::Get().Create(this, std::move(routine));
    m_tasks.push_back(task);
    RoutineScheduler::Get().RunFirst(task);
    return RoutineHandle{task};
}

void RoutineHost::StopAllRoutines() {
    auto tasks = std::move(m_tasks);
    m_tasks.clear();
    for (auto& w : tasks) RoutineScheduler::Get().Stop(w.lock());
}

bool RoutineHost::HasRunningRoutines() const {
    return std::any_of(m_tasks.begin(), m_tasks.end(), [](const std::weak_ptr<RoutineTask>& w) {
        auto t = w.lock();
        return t && !t->finished;
    });
}

}  // namespace engine
