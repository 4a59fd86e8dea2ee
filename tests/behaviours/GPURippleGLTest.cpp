/*
 * Runs the ripple simulation in a GL context and reads its float targets back to see what the
 * kernels did. A probe program writes the uniforms it received into the texels, which turns
 * parameters into readable numbers; the ring test loads the real kernels instead. The first
 * RunFrames starts the component and makes step 1. From then on the targets take turns: odd steps
 * write B (rippleTexture2), even ones A (rippleTexture1), so the number of frames run decides
 * which target a test must read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "behaviours/GPURipple.h"
#include "behaviours/Raindrop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/gfx/ComputeProgram.h"
#include "engine/gfx/DeviceInfo.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Png.h"
#include "engine/gfx/Readback.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Shader.h"
#include "engine/gfx/Texture.h"
#include "engine/gfx/detail/PropertySet.h"
#include "engine/render/MeshRenderer.h"
#include "support/DeviceOverride.h"
#include "support/GLFixture.h"
#include "support/LogCapture.h"
#include "support/TestEngine.h"
#include "support/TestPictures.h"

namespace {

using lumo::gfx::ComputeProgram;
using lumo::gfx::RenderTarget;
using lumo::gfx::Texture;

// Writes what reached the kernels: CSReset its group counts, CSRipple the program-wide values
// (texel x > 0) and its three inputs at column 0, so that they stay declared.
constexpr const char* PROBE = R"(
uniform float WaterHeight;
uniform float Dampening;
uniform float DropletDampening;
uniform ivec2 DropletPos;

#kernel CSRipple
layout(local_size_x = 8, local_size_y = 8) in;
uniform sampler2D LastFrame;
uniform sampler2D Droplet;
uniform sampler2D Obstructions;
layout(rgba32f, binding = 0) writeonly uniform image2D Result;
void main() {
    ivec2 p = ivec2(gl_GlobalInvocationID.xy);
    if (any(greaterThanEqual(p, imageSize(Result)))) return;
    vec4 value = vec4(vec2(DropletPos), Dampening, DropletDampening);
    if (p.x == 0)
        value = vec4(texelFetch(LastFrame, p, 0).r, texelFetch(Droplet, ivec2(0), 0).r,
                     texelFetch(Obstructions, ivec2(0), 0).r, WaterHeight);
    imageStore(Result, p, value);
}

#kernel CSReset
layout(local_size_x = 8, local_size_y = 8) in;
layout(rgba32f, binding = 0) writeonly uniform image2D Result;
void main() {
    ivec2 p = ivec2(gl_GlobalInvocationID.xy);
    if (any(greaterThanEqual(p, imageSize(Result)))) return;
    imageStore(Result, p, vec4(vec2(gl_NumWorkGroups.xy), WaterHeight, 0.0));
}
)";

// A square stamp, red 1 inside the disc it holds.
std::shared_ptr<Texture> Droplet(int size) {
    // The bytes start at zero and red alone is set. For size 16 the middle is 7.5 and the radius
    // 8: texel (8, 8) at distance 0.7 is in, (0, 0) at 10.6 is out.
    std::vector<std::byte> pixels(static_cast<std::size_t>(size) * size * 4);
    const float middle = (size - 1) * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (std::hypot(x - middle, y - middle) <= size * 0.5f)
                pixels[(static_cast<std::size_t>(y) * size + x) * 4] = std::byte{255};
    return std::make_shared<Texture>(lumo::gfx::TextureDesc{.width = size,
                                                            .height = size,
                                                            .filter = lumo::gfx::FilterMode::Point,
                                                            .name = "droplet"},
                                     pixels);
}

std::vector<float> Texels(const RenderTarget& target) {
    std::vector<float> texels(static_cast<std::size_t>(target.Width()) * target.Height() * 4);
    lumo::gfx::ReadPixelsFloat(target, texels);
    return texels;
}

// Reads the whole target back for one texel; to look at many, call Texels once. The index is not
// checked, so (x, y) must lie inside the target.
glm::vec4 TexelAt(const RenderTarget& target, int x, int y) {
    const std::vector<float> texels = Texels(target);
    const std::size_t at = (static_cast<std::size_t>(y) * target.Width() + x) * 4;
    return {texels[at], texels[at + 1], texels[at + 2], texels[at + 3]};
}

class GPURippleGLTest : public lumo::test::GLFixture {
protected:
    // A complete, valid setup. Tests may replace parts of it until their first RunFrames, when the
    // component starts. The 16-texel stamp and the 256-texel grid give the droplet range of -16 to
    // 256 expected below.
    GPURippleGLTest() {
        renderer.SetSharedMaterial(
            std::make_shared<lumo::gfx::Material>(lumo::gfx::Shader::Find("Water")));
        ripple.rippleFunctions = ComputeProgram::FromSource("RippleProbe", PROBE);
        ripple.dropletTexture = Droplet(16);
        ripple.deformTarget = &renderer;
        ripple.waterResolution = {256.0f, 256.0f};
    }

    lumo::test::TestEngine world;
    lumo::GameObject& water = world.ActiveScene().CreateObject("Harbour Water");
    lumo::MeshRenderer& renderer = water.AddComponent<lumo::MeshRenderer>();
    GPURipple& ripple = water.AddComponent<GPURipple>();
};

struct GridCase {
    float width;
    float height;
    int targetWidth;
    int targetHeight;
    int groupsX;
    int groupsY;
};

// Group counts round up to cover the grid: 100 / 8 = 12.5 needs 13 and 60 / 8 = 7.5 needs 8. A
// width of 100.5 becomes 101 texels, still within 13 groups.
TEST_F(GPURippleGLTest, GridSizeGivesTargetsAndGroupCounts) {
    const GridCase cases[] = {{100.0f, 60.0f, 100, 60, 13, 8}, {100.5f, 60.0f, 101, 60, 13, 8}};
    for (const GridCase& grid : cases) {
        SCOPED_TRACE(std::to_string(grid.width) + " x " + std::to_string(grid.height));
        auto& object = world.ActiveScene().CreateObject("Water");
        auto& simulation = object.AddComponent<GPURipple>();
        simulation.rippleFunctions = ripple.rippleFunctions;
        simulation.dropletTexture = ripple.dropletTexture;
        simulation.deformTarget = &object.AddComponent<lumo::MeshRenderer>();
        simulation.deformTarget->SetSharedMaterial(renderer.SharedMaterial());
        simulation.waterResolution = {grid.width, grid.height};
        world.RunFrames(1);  // the start resets both targets, the step rewrites B
        const RenderTarget& a = *simulation.rippleTexture1;
        EXPECT_EQ(a.Width(), grid.targetWidth);
        EXPECT_EQ(a.Height(), grid.targetHeight);
        EXPECT_EQ(a.ColorTexture().Format(), lumo::gfx::TextureFormat::RGBA32F);
        EXPECT_TRUE(a.ColorTexture().RandomWrite());
        EXPECT_EQ(simulation.rippleTexture2->Width(), grid.targetWidth);
        // The last texel is the one too few groups would miss: 12 of them end at column 95, while
        // this is column 99 or 100. A still holds the reset's output here.
        const glm::vec4 reset = TexelAt(a, grid.targetWidth - 1, grid.targetHeight - 1);
        EXPECT_EQ(reset.x, grid.groupsX);
        EXPECT_EQ(reset.y, grid.groupsY);
    }
}

// The expected Dampening fits 1 - (1 - d)^4 for a factor d: the default 0.624 gives 1 - 0.376^4 =
// 0.98001, and 0.5 gives 0.9375.
TEST_F(GPURippleGLTest, ParametersReachTheKernelAsSent) {
    ripple.dropletDampening = 0.0f;
    ripple.waterHeight = 0.25f;
    world.RunFrames(1);  // B now holds the start's values
    const glm::vec4 started = TexelAt(*ripple.rippleTexture2, 1, 0);
    EXPECT_NEAR(started.z, 0.98001f, 5e-6f);  // the default 0.624
    EXPECT_EQ(started.w, 0.5f);
    EXPECT_EQ(TexelAt(*ripple.rippleTexture2, 0, 0).w, 0.25f);

    struct Case {
        float x, y, dampening;
        glm::vec3 sent;  // DropletPos and Dampening
    };
    // Positions 0 to 1 map to -16 to 256, from just off one edge to just off the other: 0.25 gives
    // -16 + 0.25 * 272 = 52. Values outside are clamped, so 2 lands on 256. Dampening is clamped
    // as well: by the formula alone 1.5 would give 0.9375, not 1.
    const Case cases[] = {{0.5f, 0.5f, 1.0f, {120, 120, 1}},
                          {-1.0f, -1.0f, 0.0f, {-16, -16, 0}},
                          {0.0f, 0.0f, 1.5f, {-16, -16, 1}},
                          {2.0f, 2.0f, -0.5f, {256, 256, 0}},
                          {0.25f, 0.75f, 0.5f, {52, 188, 0.9375f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        ripple.SetDropletData(c.x, c.y);
        ripple.dampeningFactor = c.dampening;
        world.RunFrames(2);  // back to writing B
        const glm::vec4 sent = TexelAt(*ripple.rippleTexture2, 1, 0);
        EXPECT_EQ(glm::vec3(sent), c.sent);
    }
}

// The fixture's own ripple runs along under the same object name, but its setup is valid, so the
// one expected error comes from the new object. The second frame would bring a repeat if the
// component stayed on.
TEST_F(GPURippleGLTest, UnusableSetupsSwitchItOffNamingWhy) {
    struct Case {
        glm::vec2 resolution;
        const char* kernels;
        const char* error;
    };
    const Case cases[] = {
        {{0.0f, 60.0f},
         PROBE,
         "GPURipple on 'Harbour Water': waterResolution (0.000000, 60.000000) is no grid; the "
         "ripples are off"},
        {{64.0f, -1.0f},
         PROBE,
         "GPURipple on 'Harbour Water': waterResolution (64.000000, -1.000000) is no grid; the "
         "ripples are off"},
        {{64.0f, 64.0f},
         "#kernel CSReset\nlayout(local_size_x = 8, local_size_y = 8) in;\nvoid main() {}\n",
         "GPURipple on 'Harbour Water': compute program 'Half' has no kernel 'CSRipple'; the "
         "ripples are off"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        auto& object = world.ActiveScene().CreateObject("Harbour Water");
        auto& simulation = object.AddComponent<GPURipple>();
        simulation.rippleFunctions = ComputeProgram::FromSource("Half", c.kernels);
        simulation.dropletTexture = ripple.dropletTexture;
        simulation.waterResolution = c.resolution;
        lumo::test::LogCapture log;
        world.RunFrames(2);
        EXPECT_EQ(log.Texts(lumo::LogChannel::Error), std::vector<std::string>{c.error});
        EXPECT_FALSE(simulation.Enabled());
        EXPECT_FALSE(simulation.rippleTexture1);
    }
}

TEST_F(GPURippleGLTest, WithoutComputeTheWaterIsDarkenedAndTheSimulationOff) {
    lumo::gfx::DeviceInfo device = lumo::gfx::GetDeviceInfo();
    device.supportsComputeShaders = false;
    // Must be in place before the first frame, when the component starts. The fixture has already
    // built the probe program by then, and the copied info differs from the real device in this
    // one flag.
    lumo::test::DeviceOverride noCompute(device);
    world.RunFrames(2);
    EXPECT_FALSE(ripple.Enabled());
    EXPECT_FALSE(ripple.rippleTexture1);
    EXPECT_EQ(renderer.SharedMaterial()->GetVector(lumo::gfx::detail::InternProperty("_Color")),
              glm::vec4(0.0f, 0.0f, 0.0f, 0.2f));
}

// Radial mean of |height| around (cx, cy): the radius where it is largest.
int RingRadius(const std::vector<float>& texels, int size, float cx, float cy) {
    // Means are compared, not sums, because outer rings hold more cells. A cell belongs to the
    // ring of its distance cut to a whole number; distances of size or more would overrun the
    // arrays.
    std::vector<float> sum(size, 0.0f);
    std::vector<int> count(size, 0);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const int r = static_cast<int>(std::hypot(x - cx, y - cy));
            if (r >= size) continue;
            sum[r] += std::abs(texels[(static_cast<std::size_t>(y) * size + x) * 4]);
            ++count[r];
        }
    int best = 0;
    // A tie keeps the smaller radius, so flat water gives 0. The std::max avoids dividing by zero
    // when ring 0 holds no cells.
    for (int r = 1; r < size; ++r)
        if (count[r] && sum[r] / count[r] > sum[best] / std::max(count[best], 1)) best = r;
    return best;
}

// Grey 0.5 is the rest height; each cell four pixels wide, to be looked at.
void WriteHeights(const std::vector<float>& texels, int size, const std::string& file) {
    constexpr int SCALE = 4;
    const int side = size * SCALE;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(side) * side * 4, 255);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const float height =
                texels[(static_cast<std::size_t>(y / SCALE) * size + x / SCALE) * 4];
            // Height -1 gives 0, rest 127 and 1 gives 255. The clamp comes before the cast, since
            // converting an out-of-range float to an integer type is undefined.
            const auto grey =
                static_cast<std::uint8_t>(std::clamp(0.5f + height * 0.5f, 0.0f, 1.0f) * 255);
            std::uint8_t* pixel = &rgba[(static_cast<std::size_t>(y) * side + x) * 4];
            pixel[0] = pixel[1] = pixel[2] = grey;
        }
    lumo::gfx::WritePng(lumo::test::TestPicture(file), rgba, side, side);
}

// The real kernels: a droplet held for one step sends out a ring that widens step by step and
// has not reached the far corner yet.
TEST_F(GPURippleGLTest, ADropletSendsOutARingThatSpreads) {
    constexpr int SIZE = 128;
    ripple.rippleFunctions = ComputeProgram::Find("Ripple");
    ripple.dropletTexture = Droplet(8);
    ripple.waterResolution = {SIZE, SIZE};
    world.RunFrames(1);
    EXPECT_EQ(TexelAt(*ripple.rippleTexture2, 64, 64).x, 0.0f);  // no droplet before the first
    ripple.SetDropletData(0.5f, 0.5f);                           // cells 60..67
    world.RunFrames(1);
    // Moves the stamp to (-8, -8), wholly off the grid, so that step 2 is the one step it acts on.
    ripple.SetDropletData(-1.0f, -1.0f);
    int updates = 2;
    std::vector<int> radii;
    // Both marks are even, so A is the target written last.
    for (const int until : {12, 32}) {
        world.RunFrames(until - updates);
        updates = until;
        // Odd steps write B, even ones A.
        const std::vector<float> texels = Texels(*ripple.rippleTexture1);
        radii.push_back(RingRadius(texels, SIZE, 63.5f, 63.5f));
        if (until == 12) {
            EXPECT_EQ(texels[0], 0.0f) << "the far corner moved too soon";
        }
        WriteHeights(texels, SIZE, "GPURipple-" + std::to_string(until) + "-steps.png");
    }
    // Ten steps after the droplet the ring must be outside the stamp's radius of 4; the next 20
    // steps must carry it at least 10 cells further.
    EXPECT_GE(radii[0], 5);
    EXPECT_GE(radii[1], radii[0] + 10);
}

// The hold timer lifts the stamp before any droplet fell; with dropChance 1 one falls each
// interval, where the shared generator's draws say. The simulation steps before the rain in a
// frame, so a step shows what the rain sent the frame before.
TEST_F(GPURippleGLTest, RaindropLiftsThenDropsEveryInterval) {
    auto& rain = water.AddComponent<Raindrop>();
    rain.dropChance = 1.0f;
    rain.interval = 0.1f;
    rain.hold = 0.05f;
    world.RunFrames(1);
    ripple.SetDropletData(0.5f, 0.5f);
    // Draws the rain's numbers in advance, then seeds again so that Raindrop gets the same ones.
    // This relies on its order of draws: chance, x, y.
    lumo::Random::InitState(7);
    lumo::Random::Value();  // r
    const float x = lumo::Random::Value();
    const float y = lumo::Random::Value();
    lumo::Random::InitState(7);
    // Five steps in all, so B is current. The stamp was at (120, 120); -16 shows that it was
    // lifted.
    world.RunFrames(4);  // lifted at 0.06 s, before the first drop at 0.1 s
    EXPECT_EQ(glm::vec2(TexelAt(*ripple.rippleTexture2, 1, 0)), glm::vec2(-16.0f, -16.0f));
    // The first of these frames drops the stamp at 0.1 s, and the second, step 7, writes it to B
    // before the hold ends at 0.15 s.
    world.RunFrames(2);  // held for 0.05 s
    // The casts cut towards zero, so -3.7 becomes -3, where rounding down would give -4.
    const glm::vec2 expected(static_cast<int>(std::lerp(-16.0f, 256.0f, x)),
                             static_cast<int>(std::lerp(-16.0f, 256.0f, y)));
    EXPECT_EQ(glm::vec2(TexelAt(*ripple.rippleTexture2, 1, 0)), expected);
}

}  // namespace
