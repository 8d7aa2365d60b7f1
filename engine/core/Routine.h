#pragma once
// Routines: resumable steps on C++20 coroutines, run by a behaviour (their host).
//
//   Routine Blink() { while (true) { Toggle(); co_await WaitForSeconds(0.5f); } }
//   _blink = StartRoutine(Blink());
//
// The first step runs inside StartRoutine. A timed wait resumes in the first frame at which
// its time has elapsed; a next-frame wait in the next frame. Stopping a routine (explicitly, or
// because its host object is deactivated or destroyed) destroys its frame at once, so cleanup
// in it (destructors of locals) runs. `co_await OtherRoutine()` runs a nested routine to its end.
#include <concepts>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

struct RoutineTask;

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : _h(h) {}
    Routine(Routine&& o) noexcept : _h(std::exchange(o._h, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Destroy();
            _h = std::exchange(o._h, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    bool Valid() const { return static_cast<bool>(_h); }
    Handle Release() { return std::exchange(_h, {}); }

    struct ChildAwaiter;
    ChildAwaiter operator co_await() &&;

private:
    void Destroy() {
        if (_h) _h.destroy();
        _h = {};
    }
    Handle _h;
};

enum class WaitKind : uint8_t { None, NextFrame, EndOfFrame, FixedStep, ScaledSeconds, RealSeconds, Condition };

struct Routine::promise_type {
    RoutineTask* task = nullptr;
    std::coroutine_handle<promise_type> continuation;  // the routine awaiting this one
    std::exception_ptr exception;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { exception = std::current_exception(); }

    // Anything with IsDone() (scene loads, HTTP operations, ...) can be awaited; it is polled
    // once per frame with the other waits.
    template <class T>
    auto await_transform(T&& value);
};

// Sets the current wait of the routine that suspends with this handle.
void SetRoutineWait(Routine::Handle h, WaitKind kind, double amount);
void SetRoutineWait(Routine::Handle h, WaitKind kind, double amount, std::function<bool()> condition);

struct Routine::ChildAwaiter {
    Routine::Handle child;
    bool await_ready() const noexcept { return !child; }
    std::coroutine_handle<> await_suspend(Routine::Handle parent);
    void await_resume();
    ~ChildAwaiter() {
        if (child) child.destroy();
    }
};

inline Routine::ChildAwaiter Routine::operator co_await() && { return ChildAwaiter{Release()}; }

template <WaitKind K>
struct BasicWait {
    double amount = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { SetRoutineWait(h, K, amount); }
    void await_resume() const noexcept {}
};

// Resumes in the next frame, after Update.
struct NextFrame : BasicWait<WaitKind::NextFrame> {};
// Resumes at the end of this frame (after LateUpdate).
struct WaitForEndOfFrame : BasicWait<WaitKind::EndOfFrame> {};
// Resumes after the next fixed physics step.
struct WaitForFixedUpdate : BasicWait<WaitKind::FixedStep> {};
// Scaled game time: frozen while the time scale is 0.
struct WaitForSeconds : BasicWait<WaitKind::ScaledSeconds> {
    explicit WaitForSeconds(double s) { amount = s; }
};
// Real time: keeps running while the time scale is 0.
struct WaitForSecondsRealtime : BasicWait<WaitKind::RealSeconds> {
    explicit WaitForSecondsRealtime(double s) { amount = s; }
};

// Checked once per frame, from the next frame on.
struct WaitUntil {
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { SetRoutineWait(h, WaitKind::Condition, 0, std::move(condition)); }
    void await_resume() const noexcept {}
};
struct WaitWhile : WaitUntil {
    explicit WaitWhile(std::function<bool()> c)
        : WaitUntil([c = std::move(c)] { return !c(); }) {}
};

template <class T>
concept HasIsDone = requires(const T& t) {
    { t.IsDone() } -> std::convertible_to<bool>;
};
template <class T>
concept AwaiterType = requires(T& t) {
    { t.await_ready() } -> std::convertible_to<bool>;
};

template <class T>
auto Routine::promise_type::await_transform(T&& value) {
    using D = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<D, Routine>) {
        return std::move(value).operator co_await();
    } else if constexpr (AwaiterType<D>) {
        return std::forward<T>(value);
    } else if constexpr (HasIsDone<D>) {
        const D* p = &value;  // the awaited object lives in the awaiting frame until resumption
        return WaitUntil([p] { return p->IsDone(); });
    } else if constexpr (requires { value->IsDone(); }) {
        auto keep = value;  // shared_ptr or handle: keep the operation alive while waiting
        return WaitUntil([keep] { return keep->IsDone(); });
    } else {
        static_assert(sizeof(T) == 0, "this type cannot be awaited in a routine");
    }
}

// A started routine, as its host sees it. Generation-checked: a handle to a finished routine
// whose slot was reused does nothing.
struct RoutineHandle {
    uint32_t index = UINT32_MAX;
    uint32_t generation = 0;
    bool Valid() const { return index != UINT32_MAX; }
    friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;
};

}  // namespace engine
