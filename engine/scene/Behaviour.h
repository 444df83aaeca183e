#pragma once
#include "engine/routine/RoutineHost.h"
#include "engine/scene/Component.h"

#include <functional>

namespace engine {

// A component with per-frame behaviour and routines. Start() runs once before its first
// Update(); OnDestroy() runs before the node is freed. Routines end when the node (or an
// ancestor) is deactivated or destroyed.
class Behaviour : public Component, public RoutineHost {
public:
    virtual void Awake() {}  // when added to its node
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDestroy() {}
    virtual void OnEnable() {}   // its node became active in the hierarchy again
    virtual void OnDisable() {}  // its node became inactive in the hierarchy (routines already ended)

    bool IsHostActive() const override;
    std::string HostName() const override;

    // Calls action after `seconds` of game time, as a routine of this behaviour.
    RoutineHandle Invoke(std::function<void()> action, float seconds);

private:
    friend class World;
    bool m_started = false;
};

}  // namespace engine
