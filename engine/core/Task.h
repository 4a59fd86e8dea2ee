#pragma once
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <type_traits>
#include <utility>

#include "engine/core/AsyncOperation.h"

namespace lumo {

// What a suspended frame task waits for; the engine resumes it in the matching frame phase.
enum class TaskWait : uint8_t { NextFrame, Seconds, EndOfFrame, Operation };

// A frame task: a coroutine owned by the behaviour that started it. Move-only; destroying the
// Task destroys the coroutine, so a task never outlives its owner.
class Task {
public:
    struct promise_type {
        TaskWait wait = TaskWait::NextFrame;
        uint64_t suspendedFrame = 0;
        bool suspendedAfterEndOfFrame = false;
        double resumeAtTime = 0.0;
        AsyncOperation operation;
        std::exception_ptr error;

        Task get_return_object() { return Task(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        // Coroutine frames come from a pool so that tasks add no heap traffic to measured loops.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    Task(Task&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Task& operator=(Task&& other) noexcept;
    ~Task();

    bool IsDone() const { return !handle || handle.done(); }
    Handle Coroutine() const { return handle; }

private:
    explicit Task(Handle h) : handle(h) {}
    Handle handle;
};

// Awaitables. Each records the wait in the promise; the engine's task scheduler resumes it.
// They own nothing: g++ 12 may destroy a temporary awaiter a second time when a suspended task
// is destroyed, which is harmless only for trivially destructible types.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle task) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitForSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle task) const noexcept;
    void await_resume() const noexcept {}
};

struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle task) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitFor {
    AsyncOperation operation;
    bool await_ready() const noexcept { return operation.IsDone(); }
    void await_suspend(Task::Handle task) const noexcept;
    void await_resume() const noexcept {}
};

static_assert(std::is_trivially_destructible_v<NextFrame> &&
              std::is_trivially_destructible_v<WaitForSeconds> &&
              std::is_trivially_destructible_v<EndOfFrame> &&
              std::is_trivially_destructible_v<WaitFor>);

}  // namespace lumo
