#include "engine/scene/Behaviour.h"

#include "engine/routine/Awaitables.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {
Routine InvokeAfter(std::function<void()> action, float seconds) {
    co_await Seconds(seconds);
    action();
}
}  // namespace

bool Behaviour::IsHostActive() const { return node().ActiveInHierarchy(); }

std::string Behaviour::HostName() const { return node().name(); }

RoutineHandle Behaviour::Invoke(std::function<void()> action, float seconds) {
    return StartRoutine(InvokeAfter(std::move(action), seconds));
}

}  // namespace engine
