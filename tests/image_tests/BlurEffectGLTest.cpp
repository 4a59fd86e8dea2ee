/*
 * Compares the compute and the fragment version of one blur with each other and with values worked
 * out by hand. Both are driven through the BlurEffect interface: Run blurs the source first and
 * its own result afterwards, BlurTexture exposes that result, GrabResult copies it out and Destroy
 * ends its life. Paths lets one test body cover both versions, each with the tolerance its storage
 * format needs. The vendor tests pose as another GPU before constructing the effect, since the
 * kernels are chosen at that moment.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "EffectPictures.h"
#include "engine/core/Error.h"
#include "engine/gfx/ComputeProgram.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/RenderTargetPool.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Shader.h"
#include "image_tests/effects/BlurEffectCompute.h"
#include "image_tests/effects/BlurEffectFragment.h"
#include "support/GLFixture.h"

namespace lumo::test {
namespace {

using Kestrum::Benchmark::Image::BlurEffect;
using Kestrum::Benchmark::Image::BlurEffectCompute;
using Kestrum::Benchmark::Image::BlurEffectFragment;

constexpr float FLOAT_ROUNDING = 1e-5f;
// The fragment path keeps each half in RGBA8.
constexpr float BYTE_ROUNDING = 1.5f / 255.0f;

class BlurEffectGLTest : public GLFixture {
protected:
    struct Path {
        const char* name;
        std::function<std::unique_ptr<BlurEffect>(const gfx::Texture*)> make;
        float tolerance;
    };

    // The lambdas hand out raw pointers to the fixture's shader and material, so an effect made
    // here must not outlive the test.
    std::vector<Path> Paths() {
        return {{"compute",
                 [this](const gfx::Texture* source) {
                     return std::make_unique<BlurEffectCompute>(shader.get(), source);
                 },
                 FLOAT_ROUNDING},
                {"fragment",
                 [this](const gfx::Texture* source) {
                     return std::make_unique<BlurEffectFragment>(&material, source);
                 },
                 BYTE_ROUNDING}};
    }

    std::shared_ptr<gfx::ComputeProgram> shader = gfx::ComputeProgram::Find("ImageBlur");
    gfx::Material material{gfx::Shader::Find("ImageBlur")};
};

// A group count is the picture size divided by the kernel's local size, rounded up so that the
// last partial group is still dispatched: with 8 x 8 groups, 1000 needs 125 and 1001 needs 126.
TEST_F(BlurEffectGLTest, KernelsByGpuNameAndGroupsCoveringTheSource) {
    struct Case {
        const char* gpu;
        int width, height;
        const char* horizontal;
        std::array<int32_t, 2> horizontalGroups;
        const char* vertical;
        std::array<int32_t, 2> verticalGroups;
    };
    // The last two rows settle which name wins. With both names present the Tegra kernels are
    // taken, and the lower-case spelling matches neither, so the match is case-sensitive. For
    // Tegra at 1000 x 600, 1000 / 32 = 31.25 becomes 32 and 600 / 16 = 37.5 becomes 38.
    const std::vector<Case> cases = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)",
         1000,
         600,
         "CSHorzBlur",
         {125, 75},
         "CSVertBlur",
         {125, 75}},
        {"llvmpipe (LLVM 15.0.6, 256 bits)",
         1001,
         601,
         "CSHorzBlur",
         {126, 76},
         "CSVertBlur",
         {126, 76}},
        // 128 x 1 and 1 x 128: 1080 / 128 = 8.4 rounds up.
        {"Adreno (TM) 640",
         1920,
         1080,
         "CSHorzBlurAdreno",
         {15, 1080},
         "CSVertBlurAdreno",
         {1920, 9}},
        // 32 x 8 and 32 x 16: 1080 / 16 = 67.5 rounds up.
        {"NVIDIA Tegra X1", 1920, 1080, "CSHorzBlurTegra", {60, 135}, "CSVertBlurTegra", {60, 68}},
        {"Tegra with Adreno", 1000, 600, "CSHorzBlurTegra", {32, 75}, "CSVertBlurTegra", {32, 38}},
        {"adreno tegra", 1000, 600, "CSHorzBlur", {125, 75}, "CSVertBlur", {125, 75}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.gpu) + " " + std::to_string(c.width) + "x" +
                     std::to_string(c.height));
        // Has to come before the constructor, which picks the kernels from the GPU name in force.
        PoseAsGpu(c.gpu);
        const gfx::Texture source({.width = c.width, .height = c.height, .name = "source"});
        const BlurEffectCompute effect(shader.get(), &source);
        EXPECT_EQ(effect.HorzBlurKernel(), shader->FindKernel(c.horizontal));
        EXPECT_EQ(effect.VertBlurKernel(), shader->FindKernel(c.vertical));
        EXPECT_EQ(effect.HorzThreadGroup(), c.horizontalGroups);
        EXPECT_EQ(effect.VertThreadGroup(), c.verticalGroups);
        ASSERT_NE(effect.BlurTexture(), nullptr);
        EXPECT_EQ(effect.BlurTexture()->Width(), c.width);
        EXPECT_EQ(effect.BlurTexture()->Height(), c.height);
        EXPECT_EQ(effect.BlurTexture()->ColorTexture().Format(), gfx::TextureFormat::RGBA32F);
    }
}

// The tiled kernels of Adreno and Tegra sum the same taps as the plain pair, edges and the
// partial groups of an odd size included.
TEST_F(BlurEffectGLTest, VendorKernelsBlurLikeThePlainPair) {
    // Neither side is a multiple of 8, 16, 32 or 128, so all the kernel pairs end in partial
    // groups.
    const gfx::Texture source = MakeSource(203, 117, Noise);
    // The first run reads the source and the second the previous result, so two runs take each
    // kernel pair through both kinds of input.
    const auto blurTwice = [&](const std::string& gpu) {
        PoseAsGpu(gpu);
        BlurEffectCompute effect(shader.get(), &source);
        effect.Run();
        effect.Run();
        return ReadPicture(*effect.BlurTexture());
    };
    const Picture plain = blurTwice("llvmpipe");
    for (const char* gpu : {"Adreno (TM) 740", "NVIDIA Tegra X1"}) {
        SCOPED_TRACE(gpu);
        EXPECT_LE(MaxDifference(blurTwice(gpu), plain), FLOAT_ROUNDING);
    }
}

// A white dot blurred once peaks at (70/256)^2; blurred twice, as the binomial of row 16 says,
// at (12870/65536)^2. The second run blurs the first result even though the source went black.
TEST_F(BlurEffectGLTest, FirstRunReadsTheSourceLaterRunsThePreviousResult) {
    // An odd size has a true middle texel, 16. Two blurs spread the dot by 8 texels at most, so
    // the edges never influence the values checked.
    constexpr int SIZE = 33;
    constexpr int MIDDLE = SIZE / 2;
    const auto dot = [](int x, int y) {
        return x == MIDDLE && y == MIDDLE ? glm::vec4(1.0f) : glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    };
    const auto black = [](int, int) { return glm::vec4(0.0f, 0.0f, 0.0f, 1.0f); };
    // The blur is separable, so the middle weight 70/256 counts once per axis: about 0.0748 after
    // one run and 0.0386 after two.
    const float once = (70.0f / 256.0f) * (70.0f / 256.0f);
    const float twice = (12870.0f / 65536.0f) * (12870.0f / 65536.0f);
    for (const Path& path : Paths()) {
        SCOPED_TRACE(path.name);
        gfx::Texture source = MakeSource(SIZE, SIZE, dot);
        const std::unique_ptr<BlurEffect> effect = path.make(&source);
        ASSERT_TRUE(effect->Run());
        const Picture first = ReadPicture(*effect->BlurTexture());
        EXPECT_NEAR(first.At(MIDDLE, MIDDLE).r, once, path.tolerance);
        // Four texels to the side is the last tap: the outermost weight 1/256 across, times the
        // middle weight 70/256 down. One texel further nothing may arrive.
        EXPECT_NEAR(first.At(MIDDLE + 4, MIDDLE).r, (1.0f / 256.0f) * (70.0f / 256.0f),
                    path.tolerance);
        EXPECT_NEAR(first.At(MIDDLE + 5, MIDDLE).r, 0.0f, path.tolerance);

        // If the second run read the source again, the middle would come out black instead of
        // about 0.0386.
        source.Upload(Pixels(SIZE, SIZE, black));
        ASSERT_TRUE(effect->Run());
        const Picture second = ReadPicture(*effect->BlurTexture());
        // The second run adds its own rounding to that of the first, so the tolerance doubles.
        EXPECT_NEAR(second.At(MIDDLE, MIDDLE).r, twice, 2.0f * path.tolerance);
        EXPECT_NEAR(second.At(MIDDLE, MIDDLE).a, 1.0f, path.tolerance);
    }
}

TEST_F(BlurEffectGLTest, ComputeAndFragmentPathsGiveNearlyOnePicture) {
    const gfx::Texture source = MakeSource(96, 64, Noise);
    BlurEffectCompute compute(shader.get(), &source);
    BlurEffectFragment fragment(&material, &source);
    ASSERT_TRUE(compute.Run());
    ASSERT_TRUE(fragment.Run());
    EXPECT_EQ(fragment.BlurTexture()->ColorTexture().Format(), gfx::TextureFormat::RGBA8);
    const Picture computed = ReadPicture(*compute.BlurTexture());
    EXPECT_LE(MaxDifference(computed, ReadPicture(*fragment.BlurTexture())), BYTE_ROUNDING);

    // And it is a blur: the noise's spread, a third of the range, is mostly gone.
    gfx::RenderTarget copy({.width = 96, .height = 64, .name = "copy"});
    // ReadPicture takes a render target, so the source is drawn into one before it can be
    // compared.
    gfx::Renderer::Blit(source, &copy);
    EXPECT_GT(MaxDifference(computed, ReadPicture(copy)), 0.3f);
}

TEST_F(BlurEffectGLTest, GrabResultCopiesTheResultUntilDestroy) {
    const gfx::Texture source = MakeSource(40, 24, Noise);
    const glm::vec4 magenta(1.0f, 0.0f, 1.0f, 1.0f);
    for (const Path& path : Paths()) {
        SCOPED_TRACE(path.name);
        const std::unique_ptr<BlurEffect> effect = path.make(&source);
        effect->Run();
        gfx::RenderTarget resultOut({.width = 40, .height = 24, .name = "resultOut"});
        effect->GrabResult(resultOut);
        // Leaves room for half an 8-bit step of rounding when the result is copied, plus a little
        // slack.
        EXPECT_LE(MaxDifference(ReadPicture(resultOut), ReadPicture(*effect->BlurTexture())),
                  0.51f / 255.0f);

        effect->Destroy();
        // Repeated on purpose: a second Destroy must be harmless.
        effect->Destroy();
        EXPECT_EQ(effect->BlurTexture(), nullptr);
        // A colour Noise cannot produce in any blur of it would stand out, so the target still
        // being magenta proves that GrabResult drew nothing.
        resultOut.Clear(true, false, magenta);
        effect->GrabResult(resultOut);
        EXPECT_EQ(ReadPicture(resultOut).At(20, 12), magenta);
        // Running after Destroy is an error, unlike running an effect that lacks its source,
        // shader or material, which just returns false.
        EXPECT_THROW(effect->Run(), Error);
    }
}

TEST_F(BlurEffectGLTest, WithoutSourceShaderOrMaterialRunDoesNothing) {
    const gfx::Texture source = MakeSource(16, 16, Noise);
    // Each effect lacks exactly one input. The blur texture depends on the source, so noShader
    // still has one, while its kernels stay at -1 because there was nothing to look them up in.
    BlurEffectCompute noShader(nullptr, &source);
    BlurEffectFragment noMaterial(nullptr, &source);
    BlurEffectCompute noSourceCompute(shader.get(), nullptr);
    BlurEffectFragment noSourceFragment(&material, nullptr);
    EXPECT_NE(noShader.BlurTexture(), nullptr);
    EXPECT_EQ(noShader.HorzBlurKernel(), -1);
    EXPECT_EQ(noSourceCompute.BlurTexture(), nullptr);
    EXPECT_EQ(noSourceCompute.VertBlurKernel(), -1);
    EXPECT_EQ(noSourceFragment.BlurTexture(), nullptr);

    // Counted once the four effects exist, so the comparison at the end covers only Run,
    // GrabResult and Destroy.
    const int pooled = gfx::RenderTargetPool::Count();
    gfx::RenderTarget resultOut({.width = 16, .height = 16, .name = "resultOut"});
    resultOut.Clear(true, false, glm::vec4(1.0f));
    for (BlurEffect* effect :
         std::vector<BlurEffect*>{&noShader, &noMaterial, &noSourceCompute, &noSourceFragment}) {
        EXPECT_FALSE(effect->Run());
        // An effect that does hold a blur texture could rightly copy it and spoil the white
        // target, so only those without one are asked.
        if (!effect->BlurTexture()) effect->GrabResult(resultOut);
        effect->Destroy();
    }
    EXPECT_EQ(noMaterial.Iterations(), 0);
    EXPECT_EQ(noShader.Iterations(), 0);
    // No temporary was taken, and nothing was drawn into what GrabResult was given.
    EXPECT_EQ(gfx::RenderTargetPool::Count(), pooled);
    EXPECT_EQ(ReadPicture(resultOut).At(8, 8), glm::vec4(1.0f));
}

TEST_F(BlurEffectGLTest, AShaderWithoutTheChosenKernelsFailsAtConstruction) {
    const auto plainOnly = gfx::ComputeProgram::FromSource("PlainBlur", R"(
layout(rgba32f, binding = 0) writeonly uniform image2D Result;
#kernel CSHorzBlur
layout(local_size_x = 8, local_size_y = 8) in;
void main() { imageStore(Result, ivec2(gl_GlobalInvocationID.xy), vec4(0.0)); }
#kernel CSVertBlur
layout(local_size_x = 8, local_size_y = 8) in;
void main() { imageStore(Result, ivec2(gl_GlobalInvocationID.xy), vec4(0.0)); }
)");
    const gfx::Texture source = MakeSource(16, 16, Noise);
    // The program above has only the plain pair, so this name makes the constructor ask for a
    // kernel that is not there. The error must come from the constructor, before any Run.
    PoseAsGpu("Adreno (TM) 640");
    try {
        BlurEffectCompute effect(plainOnly.get(), &source);
        FAIL() << "no error for a missing kernel";
    } catch (const Error& error) {
        EXPECT_STREQ(error.what(),
                     "kernel 'CSHorzBlurAdreno' not found in compute program "
                     "'PlainBlur' (PlainBlur.compute)");
    }
}

}  // namespace
}  // namespace lumo::test
