/*
 * Checks that engine frames run with a SceneRenderer attached age the idle targets in the pool and
 * free them once they have been kept for FRAMES_KEPT frames.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/gfx/RenderTargetPool.h"
#include "engine/render/SceneRenderer.h"
#include "support/GLFixture.h"
#include "support/TestEngine.h"

namespace {

class SceneRendererGLTest : public lumo::test::GLFixture {
protected:
    SceneRendererGLTest() { world.engine->SetRenderer(&renderer); }
    // Members are destroyed after this body, renderer before world, so the engine has to let go of
    // the pointer here.
    ~SceneRendererGLTest() override { world.engine->SetRenderer(nullptr); }

    lumo::test::TestEngine world;
    lumo::SceneRenderer renderer;
};

// The host only runs engine frames: idle pooled targets still go.
TEST_F(SceneRendererGLTest, EngineFramesFreeIdleTemporaryTargets) {
    using lumo::gfx::RenderTargetPool;
    RenderTargetPool::ReleaseTemporary(RenderTargetPool::GetTemporary({.width = 8, .height = 8}));
    ASSERT_EQ(RenderTargetPool::Count(), 1);
    world.RunFrames(static_cast<int>(RenderTargetPool::FRAMES_KEPT));
    EXPECT_EQ(RenderTargetPool::Count(), 1) << "freed too early";
    world.RunFrames(1);
    EXPECT_EQ(RenderTargetPool::Count(), 0) << "the frame did not free the idle target";
}

}  // namespace
