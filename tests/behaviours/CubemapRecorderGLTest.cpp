#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <glm/ext/vector_uint4_sized.hpp>
#include <glm/vec3.hpp>

#include "behaviours/CubemapRecorder.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/gfx/Cubemap.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshData.h"
#include "engine/gfx/Png.h"
#include "engine/gfx/Readback.h"
#include "engine/gfx/Shader.h"
#include "engine/gfx/Texture.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "support/GLFixture.h"
#include "support/LogCapture.h"
#include "support/TestEngine.h"
#include "support/TestPictures.h"

namespace lumo {
namespace {

using glm::u8vec4;
using glm::vec3;

constexpr int FACE = 256;

// Where a quad stands to fill most of a face, facing the camera at the origin, in GL's face
// order, and its colour.
struct FaceQuad {
    vec3 position, eulerAngles;
    u8vec4 colour;
};
constexpr FaceQuad QUADS[gfx::CUBE_FACES] = {
    {{3, 0, 0}, {0, -90, 0}, {255, 0, 0, 255}}, {{-3, 0, 0}, {0, 90, 0}, {0, 255, 255, 255}},
    {{0, 3, 0}, {90, 0, 0}, {0, 255, 0, 255}},  {{0, -3, 0}, {-90, 0, 0}, {255, 0, 255, 255}},
    {{0, 0, 3}, {0, 180, 0}, {0, 0, 255, 255}}, {{0, 0, -3}, {0, 0, 0}, {255, 255, 0, 255}},
};

class CubemapRecorderGLTest : public test::GLFixture {
protected:
    // A coloured quad in the middle of each face around a camera at the origin; black around
    // them, so that each face shows its edges too.
    CubemapRecorderGLTest() {
        camera.clearFlags = CameraClearFlags::SolidColor;
        camera.backgroundColor = {0, 0, 0, 1};
        recorder.renderCamera = &camera;
        recorder.tempMapStorage = &cube;
        for (const FaceQuad& face : QUADS) {
            GameObject& object = world.ActiveScene().CreateObject("Quad");
            object.GetTransform().SetPosition(face.position);
            object.GetTransform().SetEulerAngles(face.eulerAngles);
            object.GetTransform().SetLocalScale(vec3(3));
            auto& renderer = object.AddComponent<MeshRenderer>();
            renderer.mesh = quad;
            renderer.SetSharedMaterial(std::make_shared<gfx::Material>(unlit));
            renderer.GetMaterial().SetVector("_Color", glm::vec4(face.colour) / 255.0f);
        }
    }

    // A pixel of the decoded PNG, x from the left and y from the top as the picture is seen.
    static u8vec4 At(const gfx::PngImage& image, int x, int y) {
        const std::uint8_t* p =
            &image.rgba[(static_cast<std::size_t>(image.height - 1 - y) * image.width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }

    std::shared_ptr<gfx::Shader> unlit = gfx::Shader::Find("Unlit");
    std::shared_ptr<gfx::Mesh> quad = std::make_shared<gfx::Mesh>(gfx::MakeQuad(), "quad");
    test::TestEngine world;
    GameObject& eye = world.ActiveScene().CreateObject("Recorder");
    Camera& camera = eye.AddComponent<Camera>();
    CubemapRecorder& recorder = eye.AddComponent<CubemapRecorder>();
    gfx::Texture cube{{.width = FACE,
                       .height = FACE,
                       .dimension = gfx::TextureDimension::Cube,
                       .name = "recorded cube"}};
};

// The cross as a person sees it: +Y on top of the second column, -X +Z +X -Z across the middle,
// -Y below; each face's own quad in its square, the six empty squares transparent black.
TEST_F(CubemapRecorderGLTest, SavesAHorizontalCrossWithTransparentCorners) {
    const std::filesystem::path path = test::TestPicture("cubemap_recorder_cross.png");
    ASSERT_TRUE(eye.SendMessage("SaveCubemapToFile", path.string()));
    const gfx::PngImage image = gfx::ReadPng(path);
    ASSERT_EQ(image.width, 1024);
    ASSERT_EQ(image.height, 768);
    bool covered[4][3] = {};
    for (int face = 0; face < gfx::CUBE_FACES; ++face) {
        const int column = gfx::CROSS_CELLS[face][0];
        const int row = gfx::CROSS_CELLS[face][1];
        covered[column][row] = true;
        EXPECT_EQ(At(image, column * FACE + FACE / 2, row * FACE + FACE / 2), QUADS[face].colour)
            << "face " << face;
        EXPECT_EQ(At(image, column * FACE + 2, row * FACE + 2), u8vec4(0, 0, 0, 255))
            << "face " << face << " corner";
    }
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 3; ++row) {
            if (covered[column][row]) continue;
            int opaque = 0;
            for (int y = row * FACE; y < (row + 1) * FACE; ++y)
                for (int x = column * FACE; x < (column + 1) * FACE; ++x)
                    opaque += At(image, x, y) != u8vec4(0);
            EXPECT_EQ(opaque, 0) << "cell " << column << ", " << row;
        }
}

// The engine's cross loader reads the file back into the very faces that were rendered.
TEST_F(CubemapRecorderGLTest, CrossLoaderReadsTheFileBackIntoTheSameFaces) {
    // A mark off the middle of +Z, up and right as the camera sees it, catches a mirrored or
    // upside-down square.
    GameObject& mark = world.ActiveScene().CreateObject("Mark");
    mark.GetTransform().SetPosition({1.5f, 1.5f, 2.9f});
    mark.GetTransform().SetEulerAngles({0, 180, 0});
    mark.GetTransform().SetLocalScale(vec3(0.5f));
    auto& renderer = mark.AddComponent<MeshRenderer>();
    renderer.mesh = quad;
    renderer.SetSharedMaterial(std::make_shared<gfx::Material>(unlit));

    const std::filesystem::path path = test::TestPicture("cubemap_recorder_round_trip.png");
    recorder.SaveCubemapToFile(path.string());
    const gfx::Texture loaded = gfx::LoadCubemapCross(path, {.filter = gfx::FilterMode::Point});
    EXPECT_EQ(loaded.Width(), FACE);
    EXPECT_TRUE(gfx::ReadCubemap(loaded) == gfx::ReadCubemap(cube));
    // In the file the mark is in the upper right of +Z's square (column 1, row 1).
    const gfx::PngImage image = gfx::ReadPng(path);
    EXPECT_EQ(At(image, FACE + FACE * 3 / 4, FACE + FACE / 4), u8vec4(255));
    EXPECT_EQ(At(image, FACE + FACE * 3 / 8, FACE + FACE * 5 / 8), QUADS[4].colour);
}

// Nothing to render with or into, or nothing that renders: an error, and the old file stays.
TEST_F(CubemapRecorderGLTest, WritesNothingWhenItCannotRender) {
    gfx::Texture flat({.width = 4, .height = 4, .name = "flat picture"});
    const struct {
        const char* what;
        Camera* camera;
        gfx::Texture* storage;
        std::string error;
    } cases[] = {
        {"no camera", nullptr, &cube, "Can't record cubemap, no camera or rendertexture set!"},
        {"no cube", &camera, nullptr, "Can't record cubemap, no camera or rendertexture set!"},
        {"no cube to render into", &camera, &flat,
         "Can't record cubemap: camera 'Recorder' cannot render into 'flat picture', which is no "
         "colour cube to render into"},
    };
    const std::filesystem::path path = test::TestPicture("cubemap_recorder_kept.png");
    for (const auto& c : cases) {
        ReplaceFile(path.string(), "old");
        recorder.renderCamera = c.camera;
        recorder.tempMapStorage = c.storage;
        test::LogCapture log;
        recorder.SaveCubemapToFile(path.string());
        EXPECT_EQ(log.Texts(LogChannel::Error), std::vector<std::string>{c.error}) << c.what;
        EXPECT_EQ(ReadRegularFile(path.string(), 16), "old") << c.what;
    }
    std::filesystem::remove(path);
}

// The override shader draws every object in place of its own material.
TEST_F(CubemapRecorderGLTest, OverrideShaderDrawsEveryObject) {
    recorder.shaderOverride = gfx::Shader::FromSource("grey", R"(
#include "include/Lumo.glsl"
#pass Forward
#vertex
#include "include/VertexInputs.glsl"
void main() { gl_Position = lumo_ViewProjection * (lumo_ObjectToWorld * vec4(a_Position, 1.0)); }
#fragment
out vec4 fragColor;
void main() { fragColor = vec4(0.5, 0.5, 0.5, 1.0); }
)");
    const std::filesystem::path path = test::TestPicture("cubemap_recorder_override.png");
    recorder.SaveCubemapToFile(path.string());
    const gfx::PngImage image = gfx::ReadPng(path);
    for (const auto& cell : gfx::CROSS_CELLS) {
        const u8vec4 middle = At(image, cell[0] * FACE + FACE / 2, cell[1] * FACE + FACE / 2);
        EXPECT_NEAR(middle.r, 128, 1);
        EXPECT_EQ(middle.r, middle.g);
        EXPECT_EQ(middle.a, 255);
    }
}

}  // namespace
}  // namespace lumo
