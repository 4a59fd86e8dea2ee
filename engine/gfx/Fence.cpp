/*
 * Wraps a GL sync object so that the CPU can ask, or wait, whether the GPU has reached a point in
 * its commands. Insert makes the sync, and Wait and IsSignalled query it; a positive answer is
 * remembered, so later calls skip GL. Moving hands the sync over and leaves the source empty, so
 * that one Fence alone deletes it.
 */
#include "engine/gfx/Fence.h"

#include <string>
#include <utility>

#include "engine/core/Error.h"
#include "engine/gfx/detail/GL.h"
#include "engine/gfx/detail/GLErrors.h"

namespace lumo::gfx {
namespace {

GLsync Sync(void* sync) { return static_cast<GLsync>(sync); }

}  // namespace

Fence::~Fence() { Reset(); }

Fence::Fence(Fence&& other) noexcept
    : sync(std::exchange(other.sync, nullptr)), signalled(std::exchange(other.signalled, false)) {}

Fence& Fence::operator=(Fence&& other) noexcept {
    if (this != &other) {
        // Deletes the sync held so far, which the next assignment would otherwise leak.
        Reset();
        sync = std::exchange(other.sync, nullptr);
        signalled = std::exchange(other.signalled, false);
    }
    return *this;
}

Fence Fence::Insert() {
    Fence fence;
    fence.sync = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    if (!fence.sync)
        Fail(std::string("glFenceSync failed: ") + detail::GLErrorName(glGetError()) + " (fence)");
    return fence;
}

bool Fence::IsSignalled() { return Wait(std::chrono::nanoseconds::zero()); }

bool Fence::Wait(std::chrono::nanoseconds timeout) {
    if (!sync || signalled) return true;
    // A negative timeout would turn into a huge unsigned wait, so it counts as zero, a plain poll.
    const auto nanoseconds = static_cast<GLuint64>(timeout.count() > 0 ? timeout.count() : 0);
    // The flush bit makes sure the fence itself reaches the GPU, or a wait could never end.
    switch (glClientWaitSync(Sync(sync), GL_SYNC_FLUSH_COMMANDS_BIT, nanoseconds)) {
        case GL_ALREADY_SIGNALED:
        case GL_CONDITION_SATISFIED: signalled = true; return true;
        case GL_TIMEOUT_EXPIRED: return false;
        default:
            Fail(std::string("glClientWaitSync failed: ") + detail::GLErrorName(glGetError()) +
                 " (fence)");
    }
}

void Fence::Reset() {
    if (sync) glDeleteSync(Sync(sync));
    sync = nullptr;
    signalled = false;
}

void Finish() { glFinish(); }

}  // namespace lumo::gfx
