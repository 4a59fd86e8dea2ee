/*
 * Checks both fish-eye effects, compute and fragment, against a C++ copy of the lens formula. The
 * source pictures store each pixel's own place as its colour, so a pixel read back after Run tells
 * where the lens sampled. Paths() hands both effects to the same test body through their shared
 * base class, while kernel choice and group counts are tested on the compute effect alone. The
 * remaining tests cover what carries over between runs, odd sizes, and effects that lack an input
 * or have been destroyed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "EffectPictures.h"
#include "engine/core/Error.h"
#include "engine/gfx/ComputeProgram.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/RenderTargetPool.h"
#include "engine/gfx/Shader.h"
#include "image_tests/effects/FishEyeEffectCompute.h"
#include "image_tests/effects/FishEyeEffectFragment.h"
#include "support/GLFixture.h"

namespace lumo::test {
namespace {

using Kestrum::Benchmark::Image::FishEyeEffect;
using Kestrum::Benchmark::Image::FishEyeEffectCompute;
using Kestrum::Benchmark::Image::FishEyeEffectFragment;

// The lens of include/FishEyeLens.glsl: the place in the picture shown at uv.
glm::vec2 LensSource(glm::vec2 uv, glm::vec2 scale, float radius, float factor) {
    // Moves uv from 0..1 to -1..1 around the middle. The scale shrinks the shorter side, so equal
    // pixel distances have equal lengths on both axes and the lens is round on a picture that is
    // not square.
    const glm::vec2 p = (uv * 2.0f - 1.0f) * scale;
    const float r = glm::length(p);
    // Besides leaving the outside of the lens alone, this keeps the two divisions below from
    // dividing by zero: by r at the exact middle and by a factor of 0.
    if (r >= radius || r == 0.0f || factor == 0.0f) return uv;
    // At r = radius the tangent undoes the arctangent and shown equals radius, so the picture has
    // no seam at the rim. With radius 1 and factor 1, r = 0.5 gives tan(0.5 * atan(1)) = 0.414, a
    // place nearer the middle.
    const float shown = radius * std::tan(r / radius * std::atan(factor)) / factor;
    return p * (shown / r) / scale * 0.5f + 0.5f;
}

// Each pixel of it says where it is: red x / 255, green y / 255, so a sampled colour times 255
// is the place in pixels it came from (the texel centres being whole numbers).
constexpr int PLACES = 256;
// Coordinates must stay within 0..255: each is then an exact 8-bit step, and a larger one would
// pass 1.0.
glm::vec4 Place(int x, int y) { return {x / 255.0f, y / 255.0f, 0.0f, 1.0f}; }

class FishEyeEffectGLTest : public GLFixture {
protected:
    // One way to draw the effect, so that a test body can loop over both and compare each within
    // its own tolerance.
    struct Path {
        const char* name;
        std::function<std::unique_ptr<FishEyeEffect>(const gfx::Texture*)> make;
        // Pixels. Mesa filters an RGBA8 picture in 8 bits, so even a float result is within
        // half a step of 255 of the place.
        float tolerance;
    };

    // The lambdas reach the shader and the material through this, so a Path may be used only while
    // its fixture lives.
    std::vector<Path> Paths() {
        return {{"compute",
                 [this](const gfx::Texture* source) {
                     return std::make_unique<FishEyeEffectCompute>(shader.get(), source);
                 },
                 0.55f},
                // And an RGBA8 result, within another half step.
                {"fragment",
                 [this](const gfx::Texture* source) {
                     return std::make_unique<FishEyeEffectFragment>(&material, source);
                 },
                 0.75f}};
    }

    std::shared_ptr<gfx::ComputeProgram> shader = gfx::ComputeProgram::Find("ImageFishEye");
    gfx::Material material{gfx::Shader::Find("ImageFishEye")};
};

// The counts are the size divided by the kernel's group size, rounded up: 1001 / 8 = 125.1 needs
// 126 groups. The scale is each side divided by the longer one, as in 1080 / 1920 = 0.5625. All of
// it is read without a Run.
TEST_F(FishEyeEffectGLTest, KernelByGpuNameGroupsCoveringTheSourceAndAspectCorrection) {
    struct Case {
        const char* gpu;
        int width, height;
        const char* kernel;
        int32_t threadsX, threadsY;
        float scaleX, scaleY;
    };
    // The two names that hold two GPU words pin the order of the choice: Tegra wins over Mali, and
    // Mali over Adreno. A name with none of the known words gets CSMainOther.
    const std::vector<Case> cases = {
        // 16 x 16: 1080 / 16 = 67.5 rounds up, so the bottom rows are drawn too.
        {"Adreno (TM) 640", 1920, 1080, "CSMainAdreno", 120, 68, 1.0f, 0.5625f},
        {"llvmpipe (LLVM 15.0.6, 256 bits)", 1000, 600, "CSMainOther", 125, 75, 1.0f, 0.6f},
        {"llvmpipe (LLVM 15.0.6, 256 bits)", 1001, 601, "CSMainOther", 126, 76, 1.0f,
         601.0f / 1001.0f},
        {"Mali-G78", 1080, 1920, "CSMainMali", 68, 480, 0.5625f, 1.0f},
        {"PowerVR Rogue GE8320", 512, 512, "CSMainPowerVR", 64, 128, 1.0f, 1.0f},
        {"NVIDIA Tegra X1", 1000, 600, "CSMainTegra", 32, 150, 1.0f, 0.6f},
        {"Tegra and Mali", 512, 512, "CSMainTegra", 16, 128, 1.0f, 1.0f},
        {"Mali and Adreno", 512, 512, "CSMainMali", 32, 128, 1.0f, 1.0f},
        {"Samsung Xclipse 920", 512, 512, "CSMainOther", 64, 64, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.gpu) + " " + std::to_string(c.width) + "x" +
                     std::to_string(c.height));
        PoseAsGpu(c.gpu);
        const gfx::Texture source({.width = c.width, .height = c.height, .name = "source"});
        const FishEyeEffectCompute effect(shader.get(), &source);
        EXPECT_EQ(effect.FishEyeKernel(), shader->FindKernel(c.kernel));
        EXPECT_EQ(effect.ThreadsX(), c.threadsX);
        EXPECT_EQ(effect.ThreadsY(), c.threadsY);
        EXPECT_FLOAT_EQ(effect.ScaleX(), c.scaleX);
        EXPECT_FLOAT_EQ(effect.ScaleY(), c.scaleY);
        // Nothing has set the lens here, so these are the defaults every new effect starts with.
        EXPECT_EQ(effect.Radius(), 1.0f);
        EXPECT_EQ(effect.Factor(), 1.0f);
    }
}

// Known pixels of a square picture show the places the formula names, on both paths: nearer the
// middle than themselves inside the lens, themselves outside it.
TEST_F(FishEyeEffectGLTest, RadiusAndFactorMovePixelsAsTheLensFormulaSays) {
    struct Lens {
        float radius, factor;
    };
    // The last lens has factor 0 and must leave each pixel where it is. Pixel (20, 24) has r =
    // 1.17, so it lies outside radius 1 but inside radius 1.5.
    const Lens lenses[] = {{1.0f, 1.0f}, {1.5f, 1.0f}, {1.0f, 2.0f}, {1.0f, 0.0f}};
    const glm::ivec2 pixels[] = {{140, 128}, {200, 150}, {60, 90}, {230, 128}, {20, 24}};
    const gfx::Texture source = MakeSource(PLACES, PLACES, Place);
    for (const Path& path : Paths()) {
        const std::unique_ptr<FishEyeEffect> effect = path.make(&source);
        // One effect serves all the lenses in turn, so a Run that kept an earlier radius or factor
        // would fail here.
        for (const Lens& lens : lenses) {
            effect->SetRadius(lens.radius);
            effect->SetFactor(lens.factor);
            ASSERT_TRUE(effect->Run());
            const Picture shown = ReadPicture(*effect->FishEyeTexture());
            for (const glm::ivec2 pixel : pixels) {
                SCOPED_TRACE(std::string(path.name) + " radius " + std::to_string(lens.radius) +
                             " factor " + std::to_string(lens.factor) + " pixel " +
                             std::to_string(pixel.x) + "," + std::to_string(pixel.y));
                // The half pixel goes to the texel's centre and comes off again below. For (230,
                // 128) with radius 1 and factor 1, r = 0.801 becomes 0.727, so red is expected
                // near 220.6.
                const glm::vec2 uv = (glm::vec2(pixel) + 0.5f) / float(PLACES);
                const glm::vec2 place =
                    LensSource(uv, glm::vec2(1.0f), lens.radius, lens.factor) * float(PLACES) -
                    0.5f;
                const glm::vec4 color = shown.At(pixel.x, pixel.y);
                EXPECT_NEAR(color.r * 255.0f, place.x, path.tolerance);
                EXPECT_NEAR(color.g * 255.0f, place.y, path.tolerance);
            }
        }
    }
    // The formula itself: the corner pixel lies outside the lens of radius 1, and the lens pulls
    // (200, 150) towards the middle.
    EXPECT_EQ(LensSource({20.5f / PLACES, 24.5f / PLACES}, glm::vec2(1.0f), 1.0f, 1.0f),
              glm::vec2(20.5f / PLACES, 24.5f / PLACES));
    // The lens brings r = 0.593 down to 0.503, about 0.85 of it, which leaves some room below 0.9.
    EXPECT_LT(
        glm::length(LensSource({200.5f / PLACES, 150.5f / PLACES}, glm::vec2(1.0f), 1.0f, 1.0f) -
                    0.5f),
        0.9f * glm::length(glm::vec2(200.5f / PLACES, 150.5f / PLACES) - 0.5f));
}

TEST_F(FishEyeEffectGLTest, EachRunStartsFromTheSourceWithTheLensOfThatRun) {
    const gfx::Texture source = MakeSource(PLACES, PLACES, Place);
    for (const Path& path : Paths()) {
        SCOPED_TRACE(path.name);
        const std::unique_ptr<FishEyeEffect> effect = path.make(&source);
        effect->Run();
        const Picture first = ReadPicture(*effect->FishEyeTexture());
        effect->Run();
        // A run that read its own last result would bend the picture twice and differ here.
        EXPECT_EQ(MaxDifference(ReadPicture(*effect->FishEyeTexture()), first), 0.0f);

        // 1.6 exceeds the corner distance of a square picture, 1.414, so the whole picture now
        // lies inside the lens.
        effect->SetRadius(1.6f);
        // Setting the radius alone leaves the finished result as it was; the new lens shows only
        // after the next Run.
        EXPECT_EQ(MaxDifference(ReadPicture(*effect->FishEyeTexture()), first), 0.0f);
        effect->Run();
        const Picture wider = ReadPicture(*effect->FishEyeTexture());
        EXPECT_GT(MaxDifference(wider, first), 0.05f);
        // An effect that never ran with the default lens must agree exactly, which shows that the
        // earlier runs left nothing behind.
        const std::unique_ptr<FishEyeEffect> fresh = path.make(&source);
        fresh->SetRadius(1.6f);
        fresh->Run();
        EXPECT_EQ(MaxDifference(ReadPicture(*fresh->FishEyeTexture()), wider), 0.0f);
    }
}

// Groups that do not divide the size still draw the last columns and rows, with every kernel.
TEST_F(FishEyeEffectGLTest, EveryPixelOfAnOddSizedPictureIsWritten) {
    // In a picture of one colour the lens cannot change a pixel wherever it samples, so a
    // difference means the pixel was not written. The channels are the whole 8-bit steps 51, 102
    // and 153, hence the tight limit below.
    const glm::vec4 color(0.2f, 0.4f, 0.6f, 1.0f);
    const gfx::Texture source = MakeSource(1001, 601, [&](int, int) { return color; });
    for (const char* gpu :
         {"NVIDIA Tegra X1", "Mali-G78", "Adreno (TM) 640", "PowerVR Rogue GE8320", "llvmpipe"}) {
        SCOPED_TRACE(gpu);
        PoseAsGpu(gpu);
        FishEyeEffectCompute effect(shader.get(), &source);
        ASSERT_TRUE(effect.Run());
        const Picture shown = ReadPicture(*effect.FishEyeTexture());
        // Counting first gives one failure per GPU instead of up to 601,601.
        int wrong = 0;
        for (int y = 0; y < shown.height; ++y)
            for (int x = 0; x < shown.width; ++x)
                if (glm::length(shown.At(x, y) - color) > 1e-5f) ++wrong;
        EXPECT_EQ(wrong, 0);
    }
}

// A missing input makes Run return false, whereas running a complete effect after Destroy throws.
TEST_F(FishEyeEffectGLTest, WithoutSourceShaderOrMaterialNothingRunsAndDestroyEndsTheResult) {
    const gfx::Texture source = MakeSource(16, 16, Place);
    FishEyeEffectCompute noShader(nullptr, &source);
    FishEyeEffectFragment noMaterial(nullptr, &source);
    FishEyeEffectCompute noSourceCompute(shader.get(), nullptr);
    FishEyeEffectFragment noSourceFragment(&material, nullptr);
    EXPECT_EQ(noShader.FishEyeKernel(), -1);
    EXPECT_EQ(noSourceCompute.FishEyeKernel(), -1);
    EXPECT_EQ(noSourceCompute.FishEyeTexture(), nullptr);
    EXPECT_EQ(noSourceFragment.FishEyeTexture(), nullptr);

    const glm::vec4 white(1.0f);
    gfx::RenderTarget resultOut({.width = 16, .height = 16, .name = "resultOut"});
    // White differs from anything the source holds, so a GrabResult that wrote despite having no
    // result would show at (8, 8).
    resultOut.Clear(true, false, white);
    for (FishEyeEffect* effect :
         std::vector<FishEyeEffect*>{&noShader, &noMaterial, &noSourceCompute, &noSourceFragment}) {
        EXPECT_FALSE(effect->Run());
        effect->Destroy();
        // The second call checks that Destroy may be repeated, also on an effect that never ran.
        effect->Destroy();
        EXPECT_EQ(effect->FishEyeTexture(), nullptr);
        effect->GrabResult(resultOut);
    }
    EXPECT_EQ(ReadPicture(resultOut).At(8, 8), white);

    FishEyeEffectCompute destroyed(shader.get(), &source);
    destroyed.Destroy();
    EXPECT_THROW(destroyed.Run(), Error);
}

}  // namespace
}  // namespace lumo::test
