/*
 * Compiles a two-kernel compute source, dispatches one kernel into a random-write float target and
 * compares the texels read back with values worked out on the CPU. The uniforms and the image are
 * set before the dispatch that uses them. The other test provokes two errors and checks that their
 * messages name the culprit.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Error.h"
#include "engine/gfx/ComputeProgram.h"
#include "engine/gfx/Readback.h"
#include "engine/gfx/RenderTarget.h"
#include "support/GLFixture.h"

namespace lumo::gfx {
namespace {

class ComputeGLTest : public test::GLFixture {};

// Uniforms above the first #kernel are shared with the kernels below. Result has binding 0 in one
// kernel and 2 in the other, so an image is set for a given kernel.
constexpr const char* PATTERN = R"(
uniform float _Scale;
uniform ivec2 _Offset;

#kernel Clear
layout(local_size_x = 1) in;
layout(rgba32f, binding = 0) writeonly uniform image2D Result;
void main() {
    imageStore(Result, ivec2(gl_GlobalInvocationID.xy), vec4(0.0));
}

#kernel Pattern
layout(local_size_x = 8, local_size_y = 4) in;
layout(rgba32f, binding = 2) writeonly uniform image2D Result;
void main() {
    ivec2 p = ivec2(gl_GlobalInvocationID.xy);
    imageStore(Result, p, vec4(p + _Offset, _Scale, gl_LocalInvocationIndex));
}
)";

// The group size comes from the program, and every texel of a random-write target is written
// by the invocation the kernel's indices say.
TEST_F(ComputeGLTest, KernelWritesEveryTexelOfARandomWriteTarget) {
    const auto program = ComputeProgram::FromSource("Pattern", PATTERN);
    const int kernel = program->FindKernel("Pattern");
    EXPECT_EQ(kernel, 1);
    const glm::uvec3 group = program->GetKernelThreadGroupSizes(kernel);
    // Stops on a mismatch, because the dispatch divides by these sizes: 32 / 8 and 16 / 4 give 4 x
    // 4 groups, which cover the target with no remainder.
    ASSERT_EQ(group, glm::uvec3(8, 4, 1));

    constexpr int WIDTH = 32;
    constexpr int HEIGHT = 16;
    RenderTarget target({.width = WIDTH,
                         .height = HEIGHT,
                         .colorFormat = TextureFormat::RGBA32F,
                         .randomWrite = true,
                         .name = "pattern"});
    program->SetFloat("_Scale", 0.5f);
    program->SetInts("_Offset", std::vector<int>{100, 200});
    program->SetImage(kernel, "Result", target);
    program->Dispatch(kernel, WIDTH / group.x, HEIGHT / group.y, 1);

    std::vector<float> texels(WIDTH * HEIGHT * 4);
    ReadPixelsFloat(target, texels);
    int wrong = 0;
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            const float* t = &texels[(y * WIDTH + x) * 4];
            // Mirrors gl_LocalInvocationIndex: texel (9, 5) is local (1, 1), so it holds 109, 205,
            // 0.5 and 9. All are exact in 32-bit floats, so no tolerance is needed.
            const float local = static_cast<float>(x % 8 + 8 * (y % 4));
            if (t[0] != 100 + x || t[1] != 200 + y || t[2] != 0.5f || t[3] != local) ++wrong;
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST_F(ComputeGLTest, ErrorsNameTheKernelAndTheProgram) {
    const auto program = ComputeProgram::FromSource("Pattern", PATTERN);
    try {
        program->FindKernel("Blur");
        FAIL() << "no error for a missing kernel";
    } catch (const Error& error) {
        EXPECT_STREQ(error.what(),
                     "kernel 'Blur' not found in compute program 'Pattern' (Pattern.compute)");
    }
    RenderTarget plain({.width = 8, .height = 8, .name = "plain"});
    try {
        // Kernel 0 declares Result too, so only the target is at fault.
        program->SetImage(0, "Result", plain);
        FAIL() << "no error for an image without randomWrite";
    } catch (const Error& error) {
        EXPECT_NE(std::string(error.what()).find("'plain' was not created with randomWrite"),
                  std::string::npos)
            << error.what();
    }
}

}  // namespace
}  // namespace lumo::gfx
