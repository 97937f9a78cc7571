#pragma once
// Timed sequences: a behaviour's member function returning `Coroutine` can `co_await` a wait and
// carry on later, like this:
//     Coroutine Blink() { while (true) { flip(); co_await WaitForSeconds{0.3f}; } }
//     StartCoroutine(Blink());
// A started sequence runs at once up to its first wait. Scaled waits follow the time scale (at 0 they
// stand still); `WaitForSecondsRealtime` does not. A sequence can await another, which then runs as
// its child. Sequences stop when their owner is disabled, deactivated or destroyed.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace vt {

struct WaitForSeconds {
    float seconds = 0.0f;
};
struct WaitForSecondsRealtime {
    float seconds = 0.0f;
};
struct NextFrame {};
struct EndOfFrame {};
// GCC 12 destroys the temporaries of a `co_await` expression twice when a sequence is dropped while
// suspended there. So the condition of a WaitUntil/WaitWhile is parked in a table until the sequence
// takes it, leaving the wait object trivially destructible; and a condition whose captures have
// destructors (a shared_ptr, a string) must be a named variable, not a lambda written inside the
// co_await:   auto ready = [box] { return box->done; };  co_await WaitUntil{ready};
// Captures of `this`, of references and of plain values are fine either way.
std::uint32_t parkCondition(std::function<bool()> condition);
std::function<bool()> takeCondition(std::uint32_t ticket);

struct WaitUntil {
    template <class F>
    WaitUntil(F&& condition) : ticket(parkCondition(std::function<bool()>(std::forward<F>(condition)))) {}  // NOLINT
    std::uint32_t ticket = 0;
};
struct WaitWhile {
    template <class F>
    WaitWhile(F&& condition) : ticket(parkCondition(std::function<bool()>(std::forward<F>(condition)))) {}  // NOLINT
    std::uint32_t ticket = 0;
};

// Names a running sequence so it can be stopped alone.
struct CoroutineId {
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
};

class Coroutine {
public:
    enum class Wait : std::uint8_t { None, Seconds, RealSeconds, NextFrame, EndOfFrame, Until, While, Child };

    struct promise_type {
        Wait wait = Wait::None;
        double until = 0.0;               // end time for the two kinds of seconds
        std::uint64_t frameSet = 0;       // frame on which the wait began
        std::function<bool()> condition;  // for Until / While
        std::coroutine_handle<promise_type> child{};
        bool finished = false;

        Coroutine get_return_object() { return Coroutine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept {
            finished = true;
            return {};
        }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }

        std::suspend_always await_transform(WaitForSeconds w);
        std::suspend_always await_transform(WaitForSecondsRealtime w);
        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(EndOfFrame);
        std::suspend_always await_transform(WaitUntil w);
        std::suspend_always await_transform(WaitWhile w);
        std::suspend_always await_transform(Coroutine&& child);
        ~promise_type();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Coroutine() = default;
    explicit Coroutine(Handle h) : handle_(h) {}
    Coroutine(Coroutine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Coroutine& operator=(Coroutine&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;
    ~Coroutine() { reset(); }

    Handle release() { return std::exchange(handle_, {}); }
    bool valid() const { return static_cast<bool>(handle_); }

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_{};
};

// Which frame phase a sequence is being stepped in.
enum class CoroutinePhase { Update, EndOfFrame };

// Steps one sequence tree: resumes it when its innermost wait is over. Returns true when it finished.
bool stepCoroutine(Coroutine::Handle handle, CoroutinePhase phase);
// Runs a sequence from its start up to its first wait.
void startCoroutineBody(Coroutine::Handle handle);

}  // namespace vt
