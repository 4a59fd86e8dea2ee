/*
 * Checks that multisampling softens a triangle's slanted edge and leaves the rest of the picture
 * exact. The fixture draws one white triangle over black, presents it, reads the screen back and
 * sorts pixels by their distance from the edge computed on the CPU. The tests set the sample count
 * first, then judge the two counts: blended pixels near the edge, and wrong pixels away from it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Shader.h"
#include "support/GLFixture.h"
#include "support/LogCapture.h"
#include "support/WhiteShader.h"

namespace lumo::gfx {
namespace {

// The triangle's slanted edge, in normalised device coordinates: it crosses rows and columns
// at a slope no pixel grid lines up with.
constexpr glm::vec2 EDGE_FROM{1.2f, -1.0f};
constexpr glm::vec2 EDGE_TO{-1.0f, 0.7f};
// Pixels whose centre lies farther from the edge are wholly inside or outside it.
constexpr float FAR_PIXELS = 1.5f;

struct EdgeCount {
    int between = 0;   // edge pixels neither black nor white
    int wrongFar = 0;  // pixels away from the edge that are not exactly black or white
};

// The other two sides lie on the left and bottom borders of the screen, so the slanted edge is the
// only one that crosses the picture.
MeshData EdgeTriangle() {
    MeshData data;
    data.positions = {{-1.0f, -1.0f, 0.0f}, {EDGE_FROM, 0.0f}, {EDGE_TO, 0.0f}};
    data.indices = {0, 1, 2};
    return data;
}

class AntiAliasingGLTest : public test::GLFixture {
protected:
    // Runs even when an assertion ends a test early, so the sample count is back at 0 before the
    // base fixture tears down.
    void TearDown() override {
        Context().SetAntiAliasing(0);
        GLFixture::TearDown();
    }

    // One presented frame: the white triangle (bottom-left corner, slanted edge) over black.
    EdgeCount DrawEdge() {
        GraphicsContext& context = Context();
        Renderer::BeginView({.clear = ClearFlags::ColorAndDepth,
                             .clearColor = {0.0f, 0.0f, 0.0f, 1.0f},
                             .light = {}});
        Renderer::Draw(triangle, white, 0, glm::mat4(1.0f));
        context.Present();
        const int width = context.ScreenWidth();
        const int height = context.ScreenHeight();
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
        context.ReadScreenPixels(pixels);

        // Maps -1..1 to 0..width and 0..height: at a width of 64, x = 1.2 lands at (1.2 + 1) * 32
        // = 70.4, past the right border. Row 0 is taken as the bottom of the screen.
        const glm::vec2 scale(width / 2.0f, height / 2.0f);
        const glm::vec2 from = (EDGE_FROM + 1.0f) * scale;
        const glm::vec2 along = glm::normalize((EDGE_TO + 1.0f) * scale - from);
        // The edge runs up and to the left, so this perpendicular points up and right, out of the
        // triangle; a negative distance therefore means inside, where white is expected.
        const glm::vec2 outward(along.y, -along.x);
        EdgeCount count;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
                const float distance = glm::dot(glm::vec2(x + 0.5f, y + 0.5f) - from, outward);
                const std::uint8_t expected = distance < 0 ? 255 : 0;
                const bool exact = p[0] == expected && p[1] == expected && p[2] == expected;
                // Within the band either colour is legitimate, so only red values strictly between
                // 0 and 255 are counted there.
                if (std::abs(distance) > FAR_PIXELS)
                    count.wrongFar += !exact || p[3] != 255;
                else
                    count.between += p[0] != 0 && p[0] != 255;
            }
        }
        return count;
    }

    Mesh triangle{EdgeTriangle(), "edge"};
    Material white{Shader::FromSource("White", test::WHITE_SHADER)};
};

struct SamplesCase {
    const char* name;
    int samples;
    bool smooth;
    bool clampLogged;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failure
// messages.
void PrintTo(const SamplesCase& samples, std::ostream* out) { *out << samples.name; }

class AntiAliasingSamplesGLTest : public AntiAliasingGLTest,
                                  public ::testing::WithParamInterface<SamplesCase> {};

TEST_P(AntiAliasingSamplesGLTest, EdgePixelsBlendOnlyWithSamples) {
    const SamplesCase& samples = GetParam();
    // Must exist before the sample count is set, as the message is looked for in what it captured.
    test::LogCapture log;
    Context().SetAntiAliasing(samples.samples);
    const EdgeCount count = DrawEdge();
    EXPECT_EQ(count.wrongFar, 0);
    if (samples.smooth)
        EXPECT_GE(count.between, 32);
    else
        EXPECT_EQ(count.between, 0);
    // Compares in both directions: the message must appear for 1024 and must be absent for 0 and
    // 4.
    EXPECT_EQ(log.Contains(LogChannel::Info, std::to_string(samples.samples) + " samples asked"),
              samples.clampLogged);
}

INSTANTIATE_TEST_SUITE_P(Samples, AntiAliasingSamplesGLTest,
                         ::testing::Values(SamplesCase{"off", 0, false, false},
                                           SamplesCase{"four", 4, true, false},
                                           SamplesCase{"beyondTheGpu", 1024, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Switching off draws straight into the screen again.
TEST_F(AntiAliasingGLTest, OffAfterOnDrawsHardEdges) {
    Context().SetAntiAliasing(4);
    // Without blended pixels here, the zero expected after switching off would prove nothing.
    ASSERT_GT(DrawEdge().between, 0);
    Context().SetAntiAliasing(0);
    const EdgeCount count = DrawEdge();
    EXPECT_EQ(count.between, 0);
    EXPECT_EQ(count.wrongFar, 0);
}

}  // namespace
}  // namespace lumo::gfx
