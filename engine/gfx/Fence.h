#pragma once
#include <chrono>

namespace lumo::gfx {

// A point in the GL command stream of the current context: signalled once the GPU has finished
// every command issued before it. For timing batches of GPU work honestly, and for bounding how
// far the CPU runs ahead. Move-only; like other GPU objects it must die before its context.
//
//     gfx::Fence done = gfx::Fence::Insert();   // after the work to time
//     done.Wait(std::chrono::seconds(5));       // true once the GPU got there
class Fence {
public:
    Fence() = default;  // no fence: counts as signalled
    ~Fence();
    Fence(Fence&& other) noexcept;
    Fence& operator=(Fence&& other) noexcept;
    Fence(const Fence&) = delete;
    Fence& operator=(const Fence&) = delete;

    // Throws when the driver cannot make one.
    static Fence Insert();

    bool IsEmpty() const { return sync == nullptr; }
    // Without blocking. Flushes, so a fence polled in a loop does get signalled.
    bool IsSignalled();
    // Blocks until signalled or the timeout ran out; false on timeout. Throws when the driver
    // reports the wait failed.
    bool Wait(std::chrono::nanoseconds timeout);
    void Reset();

private:
    void* sync = nullptr;  // GLsync
    bool signalled = false;
};

// Blocks until the GPU has finished every command issued so far (glFinish). For measurements
// only: a frame never needs it.
void Finish();

}  // namespace lumo::gfx
