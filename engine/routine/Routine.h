#pragma once
#include <coroutine>
#include <exception>
#include <utility>

namespace engine {

// A timed routine: a lazily started C++20 coroutine. Started on a host with
// RoutineHost::StartRoutine(); inside a routine, `co_await OtherRoutine()` runs the other one
// to its end (by symmetric transfer, so long chains cannot overflow the stack).
// Parameters are taken by value; a routine never keeps a reference to a caller's local.
class Routine {
public:
    struct promise_type {
        std::coroutine_handle<> continuation;
        std::exception_ptr error;

        Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto next = h.promise().continuation;
                return next ? next : std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : m_h(h) {}
    Routine(Routine&& o) noexcept : m_h(std::exchange(o.m_h, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            m_h = std::exchange(o.m_h, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    // Awaiting a routine from another routine: run it now, resume the awaiting one when it ends.
    bool await_ready() const noexcept { return !m_h || m_h.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiting) noexcept {
        m_h.promise().continuation = awaiting;
        return m_h;
    }
    void await_resume() const {
        if (m_h && m_h.promise().error) std::rethrow_exception(m_h.promise().error);
    }

    bool Valid() const { return static_cast<bool>(m_h); }
    bool Done() const { return !m_h || m_h.done(); }
    Handle handle() const { return m_h; }
    void Reset() {
        if (m_h) m_h.destroy();
        m_h = {};
    }

private:
    Handle m_h;
};

}  // namespace engine
