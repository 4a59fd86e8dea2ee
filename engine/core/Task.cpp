/*
 * Gives coroutine frames pooled memory, ties a coroutine's lifetime to its Task, and records in
 * the promise what a suspended task is waiting for. Each awaitable calls Suspend, and some then
 * add a detail of their own, such as a wake-up time. Nothing here resumes a task; the engine's
 * scheduler does so from the recorded fields.
 */
#include "engine/core/Task.h"

#include <array>
#include <new>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace lumo {
namespace {

// Free lists of coroutine frames by 64-byte size class. Frame tasks live on the main thread
// only, so the pool takes no lock.
class FramePool {
public:
    static constexpr std::size_t GRANULE = 64;
    static constexpr std::size_t CLASSES = 16;

    void* Allocate(std::size_t size) {
        // Sizes 1 to 64 give 0, 65 to 128 give 1, and 1024 gives 15, the last pooled class.
        const std::size_t index = (size + GRANULE - 1) / GRANULE - 1;
        if (index >= CLASSES) return ::operator new(size);
        if (FreeFrame* frame = free[index]) {
            free[index] = frame->next;
            return frame;
        }
        // Allocates the full class size so that the block can serve any later frame of the same
        // class.
        return ::operator new((index + 1) * GRANULE);
    }

    // The size must be the one passed to Allocate, as it alone selects the list.
    void Release(void* memory, std::size_t size) {
        const std::size_t index = (size + GRANULE - 1) / GRANULE - 1;
        if (index >= CLASSES) {
            ::operator delete(memory);
            return;
        }
        // The link lives inside the freed block, so the lists need no memory of their own.
        auto* frame = static_cast<FreeFrame*>(memory);
        frame->next = free[index];
        free[index] = frame;
    }

private:
    struct FreeFrame {
        FreeFrame* next;
    };
    std::array<FreeFrame*, CLASSES> free{};
};

FramePool& Pool() {
    static FramePool* pool = new FramePool;  // never destroyed: frames may outlive statics
    return *pool;
}

void Suspend(Task::Handle task, TaskWait wait) {
    Task::promise_type& promise = task.promise();
    promise.wait = wait;
    promise.suspendedFrame = Time::FrameCount();
    promise.suspendedAfterEndOfFrame = Engine::Exists() && Engine::Current().InEndOfFramePhase();
}

}  // namespace

void* Task::promise_type::operator new(std::size_t size) { return Pool().Allocate(size); }
void Task::promise_type::operator delete(void* frame, std::size_t size) {
    Pool().Release(frame, size);
}

Task& Task::operator=(Task&& other) noexcept {
    if (this != &other) {
        if (handle) handle.destroy();
        handle = std::exchange(other.handle, {});
    }
    return *this;
}

Task::~Task() {
    if (handle) handle.destroy();
}

void NextFrame::await_suspend(Task::Handle task) const noexcept {
    Suspend(task, TaskWait::NextFrame);
}

void WaitForSeconds::await_suspend(Task::Handle task) const noexcept {
    Suspend(task, TaskWait::Seconds);
    // Scaled time: from 10 with 2 seconds the wake-up time is 12, and at time scale 0.5 that takes
    // about 4 unscaled seconds.
    task.promise().resumeAtTime = Time::TimeSinceStart() + seconds;
}

void EndOfFrame::await_suspend(Task::Handle task) const noexcept {
    Suspend(task, TaskWait::EndOfFrame);
}

void WaitFor::await_suspend(Task::Handle task) const noexcept {
    Suspend(task, TaskWait::Operation);
    task.promise().operation = operation;
}

}  // namespace lumo
