#pragma once
// Timed routines as C++20 coroutines:
//
//   Routine PlayerController::hop() {
//       co_await wait(0.35f);          // scaled seconds
//       co_await waitRealtime(2.3f);   // unscaled seconds, runs while paused
//       co_await nextFrame();
//       co_await endOfFrame();
//       co_await waitUntil([this] { return landed; });
//       auto ready = [request] { return request->done; };  // owning captures: name the lambda,
//       co_await waitUntil(ready);   // GCC 12 destroys such a temporary twice when the routine stops
//       co_await otherRoutine();       // runs a nested routine to its end
//   }

#include <cstdint>
#include <functional>
#include <utility>
#include "platform/schedule/Coroutine.h"

namespace mr {

using RoutineId = uint64_t;

enum class WaitKind { None, Scaled, Realtime, NextFrame, EndOfFrame, Until };

struct WaitRequest {
    WaitKind kind = WaitKind::None;
    double seconds = 0.0;
    std::function<bool()> predicate;
};

class Routine {
public:
    struct promise_type {
        WaitRequest request;
        double readyAt = 0.0;         // filled by the scheduler when the wait starts
        uint64_t notBeforeFrame = 0;  // a wait never completes in the frame it began
        bool waitArmed = false;
        std::coroutine_handle<promise_type> child;
        std::coroutine_handle<promise_type> continuation;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                if (auto parent = h.promise().continuation) return parent;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        struct WaitAwaiter {
            promise_type& p;
            bool await_ready() noexcept { return false; }
            void await_suspend(std::coroutine_handle<>) noexcept {}
            void await_resume() noexcept {}
        };
        WaitAwaiter await_transform(WaitRequest w) {
            request = std::move(w);
            waitArmed = false;
            return WaitAwaiter{*this};
        }
        Routine&& await_transform(Routine&& r) { return std::move(r); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    // Awaiting a routine runs it as a child until it finishes.
    bool await_ready() noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept {
        handle_.promise().continuation = parent;
        parent.promise().child = handle_;
        parent.promise().request = {};
        return handle_;
    }
    void await_resume() noexcept {
        if (handle_) {
            if (auto parent = handle_.promise().continuation) parent.promise().child = {};
        }
    }

    Handle release() { return std::exchange(handle_, {}); }
    bool valid() const { return static_cast<bool>(handle_); }

private:
    Handle handle_;
};

inline WaitRequest wait(double seconds) {
    return {WaitKind::Scaled, seconds, {}};
}
inline WaitRequest waitRealtime(double seconds) {
    return {WaitKind::Realtime, seconds, {}};
}
inline WaitRequest nextFrame() {
    return {WaitKind::NextFrame, 0.0, {}};
}
inline WaitRequest endOfFrame() {
    return {WaitKind::EndOfFrame, 0.0, {}};
}
inline WaitRequest waitUntil(std::function<bool()> predicate) {
    return {WaitKind::Until, 0.0, std::move(predicate)};
}

}  // namespace mr
