/*
 * Exercises an RGB image held on the CPU with a GPU texture behind it: pixel reads outside its
 * bounds, writes that stay on the CPU until Apply, copies out of render targets, and errors for
 * bad sizes. GetPixel shows the CPU side, while the free ReadPixels on GpuTexture shows what has
 * been uploaded, so the two can be told apart. Expected colours are built from bytes, since the
 * image stores 8 bits a channel.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Error.h"
#include "engine/gfx/ReadableTexture.h"
#include "engine/gfx/Readback.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Texture.h"
#include "support/GLFixture.h"

namespace lumo::gfx {
namespace {

using ReadableTextureGLTest = test::GLFixture;

// A 4 x 2 gradient: column x is (40 x, 255 - 40 x, row 100), row 0 at the bottom.
std::vector<std::uint8_t> Gradient() {
    std::vector<std::uint8_t> rgb;
    // Rows go in from y = 0 upwards, three bytes a pixel without padding, 24 in all. Column 3 of
    // row 1 is (120, 135, 100), so a mixed-up column, row or channel changes the value.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            rgb.insert(rgb.end(),
                       {static_cast<std::uint8_t>(40 * x), static_cast<std::uint8_t>(255 - 40 * x),
                        static_cast<std::uint8_t>(100 * y)});
    return rgb;
}

// Alpha is 1 because the image stores none. The tests compare these floats exactly, so GetPixel
// must return the same quotient byte / 255.
glm::vec4 Colour(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f}; }

TEST_F(ReadableTextureGLTest, GetPixelFollowsTheWrapModeOutsideTheTexture) {
    struct Case {
        WrapMode wrap;
        int x, y;
        int column, row;
    };
    // In a width of 4, Repeat wraps 5 to 1 and -1 to 3, never to a negative index. Mirror repeats
    // the edge texel when it turns back, so 4 gives 3 and -1 gives 0.
    const Case cases[] = {
        {WrapMode::Clamp, 2, 1, 2, 1},    {WrapMode::Clamp, 4, 1, 3, 1},
        {WrapMode::Clamp, -3, 9, 0, 1},   {WrapMode::Repeat, 5, 2, 1, 0},
        {WrapMode::Repeat, -1, -1, 3, 1}, {WrapMode::Mirror, 4, 0, 3, 0},
        {WrapMode::Mirror, -1, 2, 0, 1},
    };
    for (const Case& c : cases) {
        const ReadableTexture gradient(4, 2, "gradient", Gradient(), c.wrap);
        EXPECT_EQ(gradient.GetPixel(c.x, c.y),
                  Colour(40 * c.column, 255 - 40 * c.column, 100 * c.row))
            << "wrap " << static_cast<int>(c.wrap) << " at " << c.x << ", " << c.y;
    }
}

TEST_F(ReadableTextureGLTest, SetPixelClampsAndReachesTheGpuAtApply) {
    ReadableTexture texture(2, 1, "written");
    // 2.0 clamps to 255 and -1.0 to 0, 0.5 * 255 = 127.5 rounds up to 128, and the alpha of 0.25
    // is dropped.
    texture.SetPixel(1, 0, {2.0f, 0.5f, -1.0f, 0.25f});
    EXPECT_EQ(texture.GetPixel(1, 0), Colour(255, 128, 0));

    // The read-back is RGBA although the image is RGB, so pixel 1 starts at byte 4 and its alpha
    // comes back as 255.
    std::vector<std::uint8_t> gpu(2 * 4);
    ReadPixels(texture.GpuTexture(), gpu);
    EXPECT_EQ(gpu[4], 0) << "not uploaded before Apply";
    texture.Apply();
    ReadPixels(texture.GpuTexture(), gpu);
    EXPECT_EQ(std::vector<std::uint8_t>(gpu.begin() + 4, gpu.end()),
              (std::vector<std::uint8_t>{255, 128, 0, 255}));
}

// Left half red, right half blue, drawn into RGBA8, RGB8 and HDR targets: the read-back holds the
// pixels, HDR values clamped, and a full mip chain whose last level is their mean.
TEST_F(ReadableTextureGLTest, ReadTargetPixelsCopiesTheWholeTargetWithAMipChain) {
    constexpr int SIZE = 16;
    std::vector<float> halves(SIZE * SIZE * 4);
    for (int i = 0; i < SIZE * SIZE; ++i) {
        const bool left = i % SIZE < SIZE / 2;
        // The 8-bit targets clamp 3.0 as it is drawn; RGBA16F keeps it, so there the read-back has
        // to clamp. Green stays at the vector's initial 0.
        halves[i * 4 + 0] = left ? 3.0f : 0.0f;
        halves[i * 4 + 2] = left ? 0.0f : 1.0f;
        halves[i * 4 + 3] = 1.0f;
    }
    const Texture source(
        {.width = SIZE, .height = SIZE, .format = TextureFormat::RGBA32F, .name = "halves"},
        std::as_bytes(std::span(halves)));
    for (const TextureFormat format :
         {TextureFormat::RGBA8, TextureFormat::RGB8, TextureFormat::RGBA16F}) {
        SCOPED_TRACE(FormatName(format));
        RenderTarget target({.width = SIZE, .height = SIZE, .colorFormat = format, .name = "sky"});
        Renderer::Blit(source, &target);
        const ReadableTexture copy = ReadTargetPixels(target);
        EXPECT_EQ(copy.Name(), "sky pixels");
        EXPECT_EQ(copy.GpuTexture().Format(), TextureFormat::RGB8);
        EXPECT_EQ(copy.GetPixel(0, 0), Colour(255, 0, 0));
        EXPECT_EQ(copy.GetPixel(SIZE - 1, SIZE - 1), Colour(0, 0, 255));
        // 16, 8, 4, 2 and 1 make five levels, so the 1x1 level is index 4.
        ASSERT_EQ(copy.GpuTexture().MipCount(), 5);
        std::vector<std::uint8_t> last(4);
        ReadPixels(copy.GpuTexture(), last, 4);
        // The mean of 255 and 0 is 127.5. Averaging an unclamped red of 3.0 would give 1.5 and
        // saturate at 255, so the clamp must come before the mip chain.
        EXPECT_NEAR(last[0], 128, 2);
        EXPECT_NEAR(last[1], 0, 1);
        EXPECT_NEAR(last[2], 128, 2);
    }
}

TEST_F(ReadableTextureGLTest, ReadPixelsAtAnOffsetDropsWhatFallsOutside) {
    RenderTarget target({.width = 2, .height = 2, .name = "small"});
    target.Clear(true, false, {0.0f, 1.0f, 0.0f, 1.0f});
    ReadableTexture texture(3, 3, "canvas");
    // Target pixel (x, y) lands on (x + 2, y - 1), so of the four only (0, 1) falls inside, at (2,
    // 0). The rest of the canvas keeps its initial black.
    texture.ReadPixels(target, 2, -1);
    EXPECT_EQ(texture.GetPixel(2, 0), Colour(0, 255, 0));
    EXPECT_EQ(texture.GetPixel(1, 0), Colour(0, 0, 0));
    EXPECT_EQ(texture.GetPixel(2, 1), Colour(0, 0, 0));
}

TEST_F(ReadableTextureGLTest, BadSizesAreErrorsNamingTheTexture) {
    // Only Error is caught: an exception of another type escapes the lambda and fails the test.
    const auto errorOf = [](const auto& make) {
        try {
            make();
        } catch (const Error& error) {
            return std::string(error.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(errorOf([] { ReadableTexture(0, 4, "sunColors"); }),
              "ReadableTexture 'sunColors': size 0x4 is not positive");
    // 2 x 1 pixels of RGB need 6 bytes, so 5 is one short.
    const std::vector<std::uint8_t> short_(5);
    EXPECT_EQ(errorOf([&] { ReadableTexture(2, 1, "cloudColors", short_); }),
              "ReadableTexture 'cloudColors' needs 6 bytes of RGB, got 5");
}

}  // namespace
}  // namespace lumo::gfx
