#include <gtest/gtest.h>

#include "engine/gfx/GraphicsContext.h"
#include "support/GLFixture.h"

namespace lumo::gfx {
namespace {

using ResolutionGLTest = test::GLFixture;

// Headless there is no display to change: the request with its refresh rate is kept for the
// run to report, and the screen keeps its size.
TEST_F(ResolutionGLTest, HeadlessRecordsTheRequestAndKeepsItsSize) {
    GraphicsContext& context = Context();
    const int width = context.ScreenWidth();
    const int height = context.ScreenHeight();
    context.SetResolution({2400, 1080, true, 60});
    const Resolution& requested = context.RequestedResolution();
    EXPECT_EQ(requested.width, 2400);
    EXPECT_EQ(requested.height, 1080);
    EXPECT_TRUE(requested.fullscreen);
    EXPECT_EQ(requested.refreshRate, 60);
    EXPECT_EQ(context.ScreenWidth(), width);
    EXPECT_EQ(context.ScreenHeight(), height);
}

}  // namespace
}  // namespace lumo::gfx
