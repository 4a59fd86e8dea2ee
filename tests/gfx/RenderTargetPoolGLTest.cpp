/*
 * Checks how the render target pool shares targets: a request gets a released target of the same
 * layout or else a new one, and EndFrame drops targets left idle. The pool is static and the
 * counts are exact, so each test needs it empty at the start.
 */
#include <gtest/gtest.h>

#include "engine/core/Error.h"
#include "engine/gfx/RenderTargetPool.h"
#include "support/GLFixture.h"

namespace lumo::gfx {
namespace {

class RenderTargetPoolGLTest : public test::GLFixture {};

const RenderTargetDesc HALF{.width = 32, .height = 16, .depthBits = 0, .name = "half"};

TEST_F(RenderTargetPoolGLTest, ReusesAFreeTargetOfTheSameLayoutOnly) {
    RenderTarget* first = RenderTargetPool::GetTemporary(HALF);
    RenderTarget* busy = RenderTargetPool::GetTemporary(HALF);
    EXPECT_NE(first, busy) << "a target in use was handed out again";
    RenderTargetPool::ReleaseTemporary(first);

    RenderTargetDesc deeper = HALF;
    deeper.depthBits = 24;
    RenderTarget* other = RenderTargetPool::GetTemporary(deeper);
    EXPECT_NE(other, first);
    // This takes first out again, so the loop below has to release it too; the count stays at
    // three.
    EXPECT_EQ(RenderTargetPool::GetTemporary(HALF), first);
    EXPECT_EQ(RenderTargetPool::Count(), 3);

    for (RenderTarget* target : {first, busy, other}) RenderTargetPool::ReleaseTemporary(target);
    EXPECT_THROW(RenderTargetPool::ReleaseTemporary(first), Error);
}

TEST_F(RenderTargetPoolGLTest, EndFrameFreesTargetsUnusedForSomeFrames) {
    RenderTarget* kept = RenderTargetPool::GetTemporary(HALF);
    RenderTargetPool::ReleaseTemporary(RenderTargetPool::GetTemporary({.width = 8, .height = 8}));
    // The 8x8 target, already released, outlives FRAMES_KEPT calls and goes on the next one, while
    // kept stays because it is still in use.
    for (std::uint64_t frame = 0; frame < RenderTargetPool::FRAMES_KEPT; ++frame)
        RenderTargetPool::EndFrame();
    EXPECT_EQ(RenderTargetPool::Count(), 2) << "freed too early";
    RenderTargetPool::EndFrame();
    EXPECT_EQ(RenderTargetPool::Count(), 1) << "the idle target was not freed";
    EXPECT_EQ(RenderTargetPool::FreeCount(), 0);
    EXPECT_TRUE(kept->IsCreated());
    RenderTargetPool::ReleaseTemporary(kept);
}

}  // namespace
}  // namespace lumo::gfx
