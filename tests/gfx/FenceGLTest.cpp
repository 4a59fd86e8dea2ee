#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <span>
#include <utility>

#include "engine/gfx/Fence.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Shader.h"
#include "engine/gfx/Texture.h"
#include "support/GLFixture.h"

namespace lumo::gfx {
namespace {

using namespace std::chrono_literals;

// Enough fragment work that the GPU is still busy when the CPU has issued it.
constexpr const char* BUSY = R"(
#pass Busy
#ztest always
#zwrite off
#cull off
#vertex
#include "include/FullScreenTriangle.glsl"
#fragment
uniform sampler2D _MainTex;
in vec2 v_UV;
out vec4 fragColor;
void main() {
    vec2 p = v_UV;
    for (int i = 0; i < 4000; ++i) p = fract(p * 1.0001 + sin(p.yx * 3.1 + float(i)));
    fragColor = texture(_MainTex, v_UV) * vec4(p, 1.0, 1.0);
}
)";

class FenceGLTest : public test::GLFixture {
protected:
    void DrawBusy(RenderTarget* destination) { Renderer::Blit(source, destination, &busy); }

    static constexpr std::uint8_t WHITE[4] = {255, 255, 255, 255};
    Texture source{{.width = 1, .height = 1, .name = "fence source"},
                   std::as_bytes(std::span(WHITE))};
    Material busy{Shader::FromSource("Busy", BUSY)};
    RenderTarget target{{.width = 256, .height = 256, .depthBits = 0, .name = "fence target"}};
};

TEST_F(FenceGLTest, FenceAfterADrawBecomesSignalled) {
    DrawBusy(&target);
    Fence fence = Fence::Insert();
    EXPECT_FALSE(fence.IsEmpty());
    EXPECT_TRUE(fence.Wait(60s)) << "the draw never finished";
    EXPECT_TRUE(fence.IsSignalled());
}

TEST_F(FenceGLTest, FinishReturnsWithAllWorkDone) {
    DrawBusy(&target);
    Fence fence = Fence::Insert();
    Finish();
    EXPECT_TRUE(fence.IsSignalled()) << "Finish returned before the GPU was done";
}

TEST_F(FenceGLTest, EmptyAndMovedFromFencesCountAsSignalled) {
    Fence empty;
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_TRUE(empty.IsSignalled());
    Fence fence = Fence::Insert();
    Fence moved = std::move(fence);
    EXPECT_TRUE(fence.IsEmpty());
    EXPECT_TRUE(moved.Wait(60s));
    moved.Reset();
    EXPECT_TRUE(moved.IsEmpty());
}

// Like a swap chain of two: when the second Present returns, the frame before it is done, so
// the CPU is at most one frame ahead of the GPU.
TEST_F(FenceGLTest, HeadlessPresentWaitsForTheFrameBeforeTheLast) {
    GraphicsContext& context = Context();
    DrawBusy(nullptr);
    Fence firstFrame = Fence::Insert();
    context.Present();
    context.BindScreen();
    context.Present();
    EXPECT_TRUE(firstFrame.IsSignalled());
}

}  // namespace
}  // namespace lumo::gfx
