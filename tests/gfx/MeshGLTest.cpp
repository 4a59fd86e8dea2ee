/*
 * Draws small meshes into a 32 by 32 target and compares pixels, covering indexed, instanced,
 * indirect, line, point and patch drawing as well as the refusal of bad geometry. Most tests pass
 * a lambda of draw calls to Render, which clears the shared target, begins a view, runs the lambda
 * and reads the result, so every picture starts from black. Positions are given in clip space and
 * colours as joint indices, which lets expected pixels be worked out by hand. Where two ways of
 * drawing should agree, their whole pictures are compared.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <span>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Error.h"
#include "engine/gfx/Buffer.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/Readback.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/detail/Driver.h"
#include "support/GLFixture.h"

namespace lumo::gfx {
namespace {

// Clip space is 2 wide, so one unit is 16 pixels and a clip coordinate c falls at pixel (c + 1) *
// 16.
constexpr int SIZE = 32;

// Clip space straight from the positions (plus the instance offset); colour from the joint
// indices, so the integer attribute is read as integers.
constexpr const char* FLAT = R"(
#pass Flat
#cull off
#vertex
#include "include/Lumo.glsl"
#include "include/VertexInputs.glsl"
layout(location = 8) in vec2 a_Offset;
flat out uvec4 v_Joints;
void main() {
    v_Joints = a_Joints;
    gl_PointSize = 1.0;
    gl_Position = lumo_ObjectToWorld * vec4(a_Position.xy + a_Offset, 0.0, 1.0);
}
#fragment
flat in uvec4 v_Joints;
out vec4 fragColor;
void main() { fragColor = vec4(vec3(v_Joints.xyz) / 255.0, 1.0); }
)";

// FLAT ignores the camera and uses only the object matrix, so the view needs nothing but a target.
class MeshGLTest : public test::GLFixture {
protected:
    // Renders into a cleared black target and returns its pixels.
    template <class Draw>
    std::vector<std::uint8_t> Render(Draw draw) {
        // The target outlives the call, so without this clear a second Render in the same test
        // would still show the first one's shapes and depth.
        target.Clear(true, true, glm::vec4(0, 0, 0, 1));
        ViewDesc view;
        view.target = &target;
        Renderer::BeginView(view);
        draw();
        std::vector<std::uint8_t> pixels(SIZE * SIZE * 4);
        ReadPixels(target, pixels);
        return pixels;
    }
    // Row 0 is the bottom, as GL reads it, with four bytes per pixel: (28, 16) starts at byte (16
    // * 32 + 28) * 4 = 2160. The pointer is good only while `pixels` lives.
    static const std::uint8_t* At(const std::vector<std::uint8_t>& pixels, int x, int y) {
        return &pixels[(static_cast<std::size_t>(y) * SIZE + x) * 4];
    }

    RenderTarget target{{.width = SIZE, .height = SIZE, .depthBits = 24, .name = "mesh"}};
    Material material{Shader::FromSource("Flat", FLAT)};
};

// A rectangle from (x0, y0) to (x1, y1) in clip space, of one joint colour.
MeshData Rectangle(float x0, float y0, float x1, float y1, glm::u16vec4 joints) {
    // All four corners carry the same joints because v_Joints is flat and takes its value from a
    // single vertex of each triangle. The triangles share the diagonal from (x0, y0) to (x1, y1),
    // which the indirect test relies on.
    MeshData data;
    data.positions = {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}};
    data.joints.assign(4, joints);
    data.indices = {0, 1, 2, 0, 2, 3};
    return data;
}

TEST_F(MeshGLTest, ADynamicMeshUpdatedInPlaceDrawsItsNewShape) {
    // Covers pixel columns 0 to 15 in red. keepData goes with the Data() check after the update.
    Mesh mesh(Rectangle(-1, -1, 0, 1, {255, 0, 0, 0}), "shape",
              {.dynamic = true, .keepData = true});
    const auto left = Render([&] { Renderer::Draw(mesh, material, 0, glm::mat4(1.0f)); });
    EXPECT_EQ(At(left, 4, 16)[0], 255);
    EXPECT_EQ(At(left, 28, 16)[0], 0);

    // More vertices than before and another colour: the storage grows in place.
    MeshData bigger = Rectangle(0, -1, 1, 1, {0, 255, 0, 0});
    // Clip -1 to -0.5 is pixels 0 to 7 both ways, the bottom left corner, clear of the right half.
    const MeshData strip = Rectangle(-1, -1, -0.5f, -0.5f, {0, 255, 0, 0});
    // The strip numbers its vertices from 0 but will sit behind four others, so 0 1 2 0 2 3
    // becomes 4 5 6 4 6 7.
    for (std::uint32_t index : strip.indices) bigger.indices.push_back(index + 4);
    bigger.positions.insert(bigger.positions.end(), strip.positions.begin(), strip.positions.end());
    bigger.joints.insert(bigger.joints.end(), strip.joints.begin(), strip.joints.end());
    mesh.Update(bigger);
    EXPECT_EQ(mesh.Data()->positions.size(), 8u);
    const auto right = Render([&] { Renderer::Draw(mesh, material, 0, glm::mat4(1.0f)); });
    // Three places tell the shapes apart: (28, 16) is in the new right half, (4, 16) is above the
    // strip where the old shape was, and (2, 2) lights only if the appended vertices and indices
    // arrived too.
    EXPECT_EQ(At(right, 28, 16)[1], 255);
    EXPECT_EQ(At(right, 4, 16)[1], 0);
    EXPECT_EQ(At(right, 2, 2)[1], 255);
}

TEST_F(MeshGLTest, InstanceStreamsGiveTheSamePixelsAsSingleDraws) {
    // A quarter of a clip unit is 4 pixels. Offsets of 0.5 put the cells 8 pixels apart, starting
    // at 0, 8, 16 and 24, with gaps between.
    Mesh quad(Rectangle(-1, -1, -0.75f, -0.75f, {90, 160, 220, 0}), "cell");
    std::vector<float> offsets;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) offsets.insert(offsets.end(), {x * 0.5f, y * 0.5f});
    // Two floats make one instance, so the 32 floats give a capacity of 16.
    quad.SetInstanceStream(0, 2, offsets);
    EXPECT_EQ(quad.InstanceCapacity(), 16);
    const auto instanced = Render([&] {
        Renderer::DrawInstanced(quad, material, 0, glm::mat4(1.0f), quad.InstanceCapacity());
    });

    // A second mesh without an instance stream: a_Offset adds nothing here, and the matrix does
    // the moving instead. Multiples of 0.5 are exact in floats, so both ways can match byte for
    // byte.
    Mesh single(Rectangle(-1, -1, -0.75f, -0.75f, {90, 160, 220, 0}), "single cell");
    const auto separate = Render([&] {
        for (std::size_t i = 0; i < offsets.size(); i += 2)
            Renderer::Draw(
                single, material, 0,
                glm::translate(glm::mat4(1.0f), glm::vec3(offsets[i], offsets[i + 1], 0)));
    });
    EXPECT_EQ(instanced, separate);
    // Guards against two pictures that are equal but wrong: (1, 1) is in the first cell, (25, 25)
    // in the last, and (6, 6) in a gap.
    EXPECT_EQ(At(instanced, 1, 1)[2], 220);
    EXPECT_EQ(At(instanced, 25, 25)[2], 220);
    EXPECT_EQ(At(instanced, 6, 6)[2], 0);
}

// The parameter says whether the driver's base-instance functions stay available; both settings
// must give the same picture.
class ObjectBindingGLTest : public MeshGLTest, public ::testing::WithParamInterface<bool> {
protected:
    // Without base instances (as on drivers that lack them) every run moves the attributes.
    void SetUp() override {
        Render([] {});  // the renderer finds what the driver has on first use
        detail::RendererResources& resources = detail::Driver::Get().renderer;
        // Saved before they are cleared, since the driver's resources are shared and TearDown has
        // to put them back for later tests.
        saved = {resources.drawElementsBaseInstance, resources.drawArraysBaseInstance};
        if (!GetParam())
            resources.drawElementsBaseInstance = resources.drawArraysBaseInstance = nullptr;
    }
    void TearDown() override {
        // Restored before the base class tears down, and also when the parameter left them alone,
        // where it changes nothing.
        detail::RendererResources& resources = detail::Driver::Get().renderer;
        resources.drawElementsBaseInstance = saved[0];
        resources.drawArraysBaseInstance = saved[1];
        MeshGLTest::TearDown();
    }
    std::array<void*, 2> saved{};
};

// One mesh drawn by turns as runs of a stream and with one shared object: each draw reads its
// own objects, whatever the one before it read.
TEST_P(ObjectBindingGLTest, RunsAndSharedObjectDrawsOfOneMeshAlternate) {
    Mesh quad(Rectangle(-1, -1, -0.75f, -0.75f, {90, 160, 220, 0}), "cell");
    // Cells count along rows of four, with integer division giving the row: cell 6 is column 2,
    // row 1, so it moves by (1.0, 0.5).
    const auto at = [](int cell) {
        return glm::translate(glm::mat4(1.0f), glm::vec3(cell % 4 * 0.5f, cell / 4 * 0.5f, 0));
    };
    ObjectStream objects;
    // Run 0 holds cells 1, 2, 3 and run 1 holds cells 6, 7, 8. Upload follows once both are
    // filled, ahead of any draw from them.
    for (const int first : {1, 6}) {
        objects.BeginRun();
        for (int cell = first; cell < first + 3; ++cell) objects.Append(at(cell), glm::vec4(1.0f));
    }
    objects.Upload();
    // Single draws and runs take turns so that each has to replace the other's object binding. Run
    // 0 comes again after run 1, which also forces a return to an earlier start; it repaints the
    // same cells, so the picture does not change.
    const auto alternating = Render([&] {
        Renderer::Draw(quad, material, 0, at(0));
        Renderer::DrawRun(quad, 0, material, 0, objects, 0);
        Renderer::Draw(quad, material, 0, at(15));
        Renderer::DrawRun(quad, 0, material, 0, objects, 1);
        Renderer::DrawRun(quad, 0, material, 0, objects, 0);
    });
    const auto separate = Render([&] {
        for (const int cell : {0, 1, 2, 3, 6, 7, 8, 15})
            Renderer::Draw(quad, material, 0, at(cell));
    });
    EXPECT_EQ(alternating, separate);
    // These pixels lie in cells 0, 15 and 3; the last one is in cell 12, which nobody draws.
    EXPECT_EQ(At(alternating, 1, 1)[2], 220);
    EXPECT_EQ(At(alternating, 25, 25)[2], 220);
    EXPECT_EQ(At(alternating, 25, 1)[2], 220);
    EXPECT_EQ(At(alternating, 1, 25)[2], 0);
}

// Bool() runs false, named "moved", and true, named "named".
INSTANTIATE_TEST_SUITE_P(BaseInstance, ObjectBindingGLTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "named" : "moved"; });

TEST_F(MeshGLTest, AnIndirectDrawTakesItsCountsFromTheBuffer) {
    Mesh mesh(Rectangle(-1, -1, 1, 1, {0, 200, 0, 0}), "indirect");
    // count, instances, first index, base vertex, reserved: the first triangle only.
    const std::uint32_t command[5] = {3, 1, 0, 0, 0};
    Buffer commands({.target = BufferTarget::Indirect, .size = sizeof command, .name = "cmds"},
                    std::as_bytes(std::span(command)));
    const auto pixels =
        Render([&] { Renderer::DrawIndirect(mesh, material, 0, glm::mat4(1.0f), commands, 0); });
    EXPECT_EQ(At(pixels, 28, 4)[1], 200) << "below the diagonal: the first triangle";
    EXPECT_EQ(At(pixels, 4, 28)[1], 0) << "above it: the second, not drawn";
    // A command takes 20 bytes; starting at byte 4 it would end at 24, past the 20 the buffer
    // holds.
    EXPECT_THROW(Renderer::DrawIndirect(mesh, material, 0, glm::mat4(1.0f), commands, 4), Error);
}

TEST_F(MeshGLTest, LinesAndPointsDrawWithoutIndices) {
    MeshData line;
    line.topology = Topology::Lines;
    // A height of exactly 0 is the border between rows 15 and 16; 0.01 lifts the line to 16.16,
    // inside row 16.
    line.positions = {{-1, 0.01f, 0}, {1, 0.01f, 0}};
    line.joints.assign(2, {255, 255, 255, 0});
    MeshData points;
    points.topology = Topology::Points;
    // A pixel is 2 / SIZE wide in clip space, so adding 1 / SIZE moves the point to a pixel
    // centre: (8.5, 24.5), hence pixel (8, 24).
    points.positions = {{-0.5f + 1.0f / SIZE, 0.5f + 1.0f / SIZE, 0}};
    points.joints.assign(1, {0, 0, 255, 0});
    Mesh lineMesh(line, "line");
    Mesh pointMesh(points, "point");
    const auto pixels = Render([&] {
        Renderer::Draw(lineMesh, material, 0, glm::mat4(1.0f));
        Renderer::Draw(pointMesh, material, 0, glm::mat4(1.0f));
    });
    int litInRow = 0;
    // Each comparison adds 0 or 1, so the sum reaches SIZE only if the line has no holes.
    for (int x = 0; x < SIZE; ++x) litInRow += At(pixels, x, 16)[0] == 255;
    EXPECT_EQ(litInRow, SIZE);
    EXPECT_EQ(At(pixels, 8, 24)[2], 255);
    EXPECT_EQ(At(pixels, 8, 20)[2], 0);
}

// A triangle patch whose evaluation stage puts every generated vertex on the unit circle: one
// level of tessellation keeps the triangle, eight make it nearly a disc.
constexpr const char* ROUNDED = R"(
#pass Rounded
#cull off
#patch 3
#vertex
#include "include/VertexInputs.glsl"
void main() { gl_Position = vec4(a_Position, 1.0); }
#tesscontrol
layout(vertices = 3) out;
uniform float _Level;
void main() {
    gl_out[gl_InvocationID].gl_Position = gl_in[gl_InvocationID].gl_Position;
    gl_TessLevelOuter[0] = _Level;
    gl_TessLevelOuter[1] = _Level;
    gl_TessLevelOuter[2] = _Level;
    gl_TessLevelInner[0] = _Level;
}
#tesseval
layout(triangles, equal_spacing) in;
void main() {
    vec2 p = gl_TessCoord.x * gl_in[0].gl_Position.xy + gl_TessCoord.y * gl_in[1].gl_Position.xy +
             gl_TessCoord.z * gl_in[2].gl_Position.xy;
    bool edge = min(gl_TessCoord.x, min(gl_TessCoord.y, gl_TessCoord.z)) == 0.0;
    gl_Position = vec4(edge ? normalize(p) * 0.9 : p, 0.0, 1.0);
}
#fragment
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

TEST_F(MeshGLTest, TessellationLevelsChangeAPatchsSilhouette) {
    MeshData patch;
    patch.topology = Topology::Patches;
    for (int i = 0; i < 3; ++i) {
        // Corners at 90, 210 and 330 degrees on radius 0.9, the radius the evaluation stage pushes
        // edge vertices to, so the corners themselves stay put.
        const float angle = glm::radians(90.0f + 120.0f * static_cast<float>(i));
        patch.positions.push_back({0.9f * std::cos(angle), 0.9f * std::sin(angle), 0});
    }
    Mesh mesh(patch, "patch");
    Material rounded(Shader::FromSource("Rounded", ROUNDED));
    // Returns how many pixels the patch covers at a level. The fragment stage writes white on
    // black, so the red byte is enough.
    auto covered = [&](float level) {
        rounded.SetFloat("_Level", level);
        const auto pixels = Render([&] { Renderer::Draw(mesh, rounded, 0, glm::mat4(1.0f)); });
        int count = 0;
        for (std::size_t i = 0; i < pixels.size(); i += 4) count += pixels[i] == 255;
        return count;
    };
    const int triangle = covered(1);
    const int disc = covered(8);
    // The triangle inscribed in a circle covers 41 % of it; sixteen-odd edges, over 95 %.
    const float circle = 3.14159f * 0.9f * 0.9f * SIZE * SIZE / 4.0f;
    // Radius 0.9 is 14.4 pixels, so the circle covers about 651. The triangle has 3 * sqrt(3) / 4
    // * 14.4 * 14.4 = 269 of them, a share of 0.41; the tolerance leaves about 33 pixels for the
    // jagged outline.
    EXPECT_NEAR(triangle / circle, 0.41f, 0.05f);
    EXPECT_GT(disc / circle, 0.9f);

    // A patch mesh and a pass without tessellation do not mix.
    EXPECT_THROW(Renderer::Draw(mesh, material, 0, glm::mat4(1.0f)), Error);
}

TEST_F(MeshGLTest, GeometryThatMakesNoWholePrimitivesIsRefusedByName) {
    // `error` is only a part of the expected message, so the wording around it is left open.
    struct Case {
        const char* name;
        MeshData data;
        const char* error;
    };
    // Each rectangle is valid except for the one thing changed after it, so only that rule can
    // refuse it. Triangles need indices in threes, each attribute present needs one value per
    // position, and four vertices allow indices up to 3.
    MeshData twoIndices = Rectangle(0, 0, 1, 1, {});
    twoIndices.indices = {0, 1};
    MeshData shortNormals = Rectangle(0, 0, 1, 1, {});
    shortNormals.normals = {{0, 0, 1}};
    MeshData farIndex = Rectangle(0, 0, 1, 1, {});
    farIndex.indices = {0, 1, 4};
    MeshData oddLines;
    oddLines.topology = Topology::Lines;
    oddLines.positions = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
    const Case cases[] = {
        {"empty", MeshData{}, "mesh 'empty' needs vertices"},
        {"two indices", twoIndices, "2 indices do not make whole primitives"},
        {"short normals", shortNormals, "attribute 1 has 1 values for 4 positions"},
        {"far index", farIndex, "index 4 is past the last vertex"},
        {"odd lines", oddLines, "3 vertices do not make whole primitives"},
    };
    for (const Case& c : cases) {
        try {
            // Building the mesh is the whole test: the checks run in the constructor, and getting
            // past it counts as a failure.
            Mesh mesh(c.data, c.name);
            ADD_FAILURE() << c.name << " was accepted";
        } catch (const Error& error) {
            EXPECT_NE(std::string(error.what()).find(c.error), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace lumo::gfx
