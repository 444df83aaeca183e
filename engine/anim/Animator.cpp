#include "engine/anim/Animator.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Animator::AddState(State state) {
    if (state.name.empty() || IndexOf(state.name) >= 0) {
        Log::Error("Animator on '{}': state '{}' is unnamed or already exists; ignored", node().name(), state.name);
        return;
    }
    m_states.push_back({std::move(state), {}});
}

void Animator::AddTransition(std::string_view from, std::string_view to, std::vector<Condition> when) {
    int a = IndexOf(from), b = IndexOf(to);
    if (a < 0 || b < 0) {
        Log::Error("Animator on '{}': transition '{}' -> '{}' names an unknown state; ignored", node().name(), from, to);
        return;
    }
    m_states[static_cast<size_t>(a)].transitions.push_back({static_cast<size_t>(b), std::move(when)});
}

void Animator::AddAnyStateTransition(std::string_view to, std::vector<Condition> when) {
    int b = IndexOf(to);
    if (b < 0) {
        Log::Error("Animator on '{}': transition to unknown state '{}'; ignored", node().name(), to);
        return;
    }
    m_anyState.push_back({static_cast<size_t>(b), std::move(when)});
}

void Animator::SetTrigger(std::string_view name) { m_triggers.emplace(name); }

void Animator::ResetTrigger(std::string_view name) {
    if (auto it = m_triggers.find(name); it != m_triggers.end()) m_triggers.erase(it);
}

bool Animator::IsTriggerSet(std::string_view name) const { return m_triggers.contains(name); }

void Animator::SetBool(std::string_view name, bool value) {
    if (auto it = m_bools.find(name); it != m_bools.end())
        it->second = value;
    else
        m_bools.emplace(std::string(name), value);
}

bool Animator::GetBool(std::string_view name) const {
    auto it = m_bools.find(name);
    return it != m_bools.end() && it->second;
}

const std::string& Animator::CurrentState() const {
    static const std::string none;
    return m_states.empty() ? none : m_states[m_current].state.name;
}

void Animator::Rebind() {
    m_triggers.clear();
    m_bools.clear();
    m_current = 0;
    m_time = 0;
}

void Animator::Update() {
    if (m_states.empty()) return;
    if (!TryTransitions(m_anyState, true)) TryTransitions(m_states[m_current].transitions, false);

    m_time += Time::deltaTime;
    const State& s = m_states[m_current].state;
    if (!s.motion) return;
    float t = m_time;
    if (s.length > 0) t = s.loop ? std::fmod(m_time, s.length) : std::min(m_time, s.length);
    s.motion(node(), t);
}

int Animator::IndexOf(std::string_view name) const {
    for (size_t i = 0; i < m_states.size(); ++i)
        if (m_states[i].state.name == name) return static_cast<int>(i);
    return -1;
}

bool Animator::Holds(const Transition& t) const {
    return std::all_of(t.when.begin(), t.when.end(), [this](const Condition& c) {
        switch (c.kind) {
            case Condition::Kind::Trigger: return IsTriggerSet(c.name);
            case Condition::Kind::Bool: return GetBool(c.name) == c.value;
            case Condition::Kind::End: return m_time >= m_states[m_current].state.length;
        }
        return false;
    });
}

bool Animator::TryTransitions(const std::vector<Transition>& list, bool fromAnyState) {
    for (const Transition& t : list) {
        // A trigger may restart the current state; a bool that stays true must not restart it every frame.
        bool hasTrigger = std::any_of(t.when.begin(), t.when.end(),
                                      [](const Condition& c) { return c.kind == Condition::Kind::Trigger; });
        if (fromAnyState && t.to == m_current && !hasTrigger) continue;
        if (!Holds(t)) continue;
        for (const Condition& c : t.when)
            if (c.kind == Condition::Kind::Trigger) ResetTrigger(c.name);
        Enter(t.to);
        return true;
    }
    return false;
}

void Animator::Enter(size_t state) {
    m_current = state;
    m_time = 0;
}

}  // namespace engine
