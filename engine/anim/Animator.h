#pragma once
#include "engine/scene/Behaviour.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// An animation controller: states with procedural motion, and transitions between them on
// named triggers and bools. The scene builders define states and transitions; game code only
// sets parameters:
//   animator.AddState({"IDDLE", Bob(0.05f), true, 1.f});   // the first state is the entry state
//   animator.AddAnyStateTransition("WALK", {Animator::Condition::Trigger("WALK")});
//   animator.SetTrigger("WALK");
// Each Update() takes at most one transition (any-state transitions first, then the current
// state's, in the order added), then advances the state's time and applies its motion.
class Animator : public Behaviour {
public:
    // Applied to the node every frame the state is current; time is the state's time (below).
    using Motion = std::function<void(Node& node, float time)>;

    struct State {
        std::string name;
        Motion motion;      // may be empty
        bool loop = true;   // looping: motion time wraps at `length` (never, if length is 0)
        float length = 0;   // seconds; a state that does not loop stops its motion here
    };

    struct Condition {
        enum class Kind { Trigger, Bool, End };
        Kind kind = Kind::Trigger;
        std::string name;
        bool value = true;
        static Condition Trigger(std::string name) { return {Kind::Trigger, std::move(name), true}; }
        static Condition Bool(std::string name, bool value) { return {Kind::Bool, std::move(name), value}; }
        static Condition End() { return {Kind::End, {}, true}; }  // the state has played its length
    };

    // States and transitions. Unknown state names and repeated states are logged and ignored.
    void AddState(State state);
    void AddTransition(std::string_view from, std::string_view to, std::vector<Condition> when);
    void AddAnyStateTransition(std::string_view to, std::vector<Condition> when);

    // Parameters. A trigger stays set until a transition uses it (all of a transition's
    // conditions must hold) or it is reset. Names need no declaration; an unset bool is false.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;

    const std::string& CurrentState() const;  // empty while there are no states
    float StateTime() const { return m_time; }  // seconds in the current state, this frame included

    // Back to the entry state with every trigger and bool cleared (a restarted controller).
    void Rebind();

    void Update() override;
    void OnDisable() override { Rebind(); }  // a controller restarts when its node is switched on again

private:
    struct Transition {
        size_t to;
        std::vector<Condition> when;
    };
    struct StateEntry {
        State state;
        std::vector<Transition> transitions;
    };

    int IndexOf(std::string_view name) const;
    bool Holds(const Transition& t) const;
    bool TryTransitions(const std::vector<Transition>& list, bool fromAnyState);
    void Enter(size_t state);

    std::vector<StateEntry> m_states;
    std::vector<Transition> m_anyState;
    std::set<std::string, std::less<>> m_triggers;
    std::map<std::string, bool, std::less<>> m_bools;
    size_t m_current = 0;
    float m_time = 0;
};

}  // namespace engine
