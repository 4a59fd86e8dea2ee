#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include <glm/ext/vector_uint4_sized.hpp>

#include "engine/core/GameObject.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshData.h"
#include "engine/gfx/Cubemap.h"
#include "engine/gfx/Png.h"
#include "engine/gfx/Readback.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Texture.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "support/CubeSampling.h"
#include "support/GLFixture.h"
#include "support/TestEngine.h"
#include "support/TestPictures.h"

namespace lumo {
namespace {

using glm::u8vec4;
using glm::vec3;
using glm::vec4;

u8vec4 Bytes(const vec4& colour) { return u8vec4(glm::round(colour * 255.0f)); }

// Channel by channel within `tolerance` of 255 steps.
::testing::AssertionResult Near(u8vec4 actual, u8vec4 expected, int tolerance = 2) {
    for (int i = 0; i < 4; ++i)
        if (std::abs(int(actual[i]) - int(expected[i])) > tolerance)
            return ::testing::AssertionFailure()
                   << "(" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b) << ", "
                   << int(actual.a) << ") is not (" << int(expected.r) << ", " << int(expected.g)
                   << ", " << int(expected.b) << ", " << int(expected.a) << ") within "
                   << tolerance;
    return ::testing::AssertionSuccess();
}

class SkyGLTest : public test::GLFixture {
protected:
    static constexpr int SIZE = 64;

    SkyGLTest() : unlit(gfx::Shader::Find("Unlit")) {}

    void SetUp() override {
        GLFixture::SetUp();
        target = std::make_unique<gfx::RenderTarget>(gfx::RenderTargetDesc{
            .width = SIZE, .height = SIZE, .depthBits = 24, .name = "sky test"});
    }

    Camera& AddCamera(vec3 eulerAngles = vec3(0)) {
        GameObject& object = world.ActiveScene().CreateObject("Camera");
        object.GetTransform().SetEulerAngles(eulerAngles);
        auto& camera = object.AddComponent<Camera>();
        camera.targetTexture = target.get();
        camera.clearFlags = CameraClearFlags::Skybox;
        camera.backgroundColor = {1, 0, 1, 1};
        return camera;
    }

    // A quad of `size` at `position`, its front turned by `eulerAngles` from +z.
    MeshRenderer& AddQuad(vec3 position, vec3 eulerAngles, float size, vec4 colour) {
        GameObject& object = world.ActiveScene().CreateObject("Quad");
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetEulerAngles(eulerAngles);
        object.GetTransform().SetLocalScale(vec3(size));
        auto& renderer = object.AddComponent<MeshRenderer>();
        renderer.mesh = quad;
        renderer.SetSharedMaterial(std::make_shared<gfx::Material>(unlit));
        renderer.GetMaterial().SetVector("_Color", colour);
        return renderer;
    }

    std::vector<u8vec4> Read() {
        std::vector<u8vec4> pixels(SIZE * SIZE);
        gfx::ReadPixels(
            *target, std::span(reinterpret_cast<std::uint8_t*>(pixels.data()), pixels.size() * 4));
        return pixels;
    }
    static u8vec4 At(const std::vector<u8vec4>& pixels, int x, int y) {
        return pixels[static_cast<std::size_t>(y) * SIZE + x];
    }

    std::shared_ptr<gfx::Shader> unlit;
    std::shared_ptr<gfx::Mesh> quad = std::make_shared<gfx::Mesh>(gfx::MakeQuad(), "quad");
    test::TestEngine world;
    std::unique_ptr<gfx::RenderTarget> target;
};

// Without a cube the sky is the gradient: horizon ahead, zenith above, ground below, and the
// scene in front of it.
TEST_F(SkyGLTest, GradientSkyLiesBehindTheScene) {
    Camera& camera = AddCamera();
    camera.sky.zenithColor = {0, 0, 1, 1};
    camera.sky.horizonColor = {1, 1, 1, 1};
    camera.sky.groundColor = {0, 1, 0, 1};
    // Far beyond everything but the far plane: the sky still does not cover it.
    AddQuad({0, 0, 900}, {0, 180, 0}, 100, {1, 0, 0, 1});
    camera.Render();
    std::vector<u8vec4> pixels = Read();
    gfx::WritePng(
        test::TestPicture("lumo_sky_gradient.png"),
        std::span(reinterpret_cast<const std::uint8_t*>(pixels.data()), pixels.size() * 4), SIZE,
        SIZE);
    EXPECT_TRUE(Near(At(pixels, SIZE / 2, SIZE / 2), {255, 0, 0, 255}));
    // Just above the quad, on the horizon's row but aside: white.
    EXPECT_TRUE(Near(At(pixels, 2, SIZE / 2), {255, 255, 255, 255}, 6));

    camera.GetTransform().SetEulerAngles({-90, 0, 0});
    camera.Render();
    EXPECT_TRUE(Near(At(Read(), SIZE / 2, SIZE / 2), {0, 0, 255, 255}));
    camera.GetTransform().SetEulerAngles({90, 0, 0});
    camera.Render();
    EXPECT_TRUE(Near(At(Read(), SIZE / 2, SIZE / 2), {0, 255, 0, 255}));
    // Thirty degrees up, halfway in the sine of the elevation.
    camera.GetTransform().SetEulerAngles({-30, 0, 0});
    camera.Render();
    EXPECT_TRUE(Near(At(Read(), SIZE / 2, SIZE / 2), {128, 128, 255, 255}, 3));
}

// A cube sky shows along each axis the face of that axis.
TEST_F(SkyGLTest, CubeSkyShowsTheFaceAheadWhicheverWayTheCameraTurns) {
    gfx::Texture cube(
        {.width = 4, .height = 4, .dimension = gfx::TextureDimension::Cube, .name = "sky cube"});
    std::array<u8vec4, gfx::CUBE_FACES> colours;
    for (int face = 0; face < gfx::CUBE_FACES; ++face) {
        colours[face] = u8vec4(40 * face, 255 - 40 * face, 100 + 20 * face, 255);
        const std::vector<u8vec4> texels(16, colours[face]);
        cube.SetPixels(std::as_bytes(std::span(texels)), 0, face);
    }
    Camera& camera = AddCamera();
    camera.sky.cubemap = cube.Handle();
    for (int face = 0; face < gfx::CUBE_FACES; ++face) {
        SCOPED_TRACE(face);
        camera.GetTransform().SetRotation(CubemapFaceRotation(static_cast<CubemapFace>(face)));
        camera.Render();
        EXPECT_TRUE(Near(At(Read(), SIZE / 2, SIZE / 2), colours[face], 1));
    }
}

// A cross painted with each direction's own colour, from the unfolding Cubemap.h documents,
// seen from inside at a corner where three faces meet: every pixel shows the colour of its
// ray, so the seams join.
TEST_F(SkyGLTest, CrossSkyIsOneContinuousPanorama) {
    constexpr int FACE = 32;
    struct Square {
        int column, row;
        vec3 axis, up, right;
    };
    constexpr Square SQUARES[6] = {
        {2, 1, {1, 0, 0}, {0, 1, 0}, {0, 0, -1}}, {0, 1, {-1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {1, 0, {0, 1, 0}, {0, 0, -1}, {1, 0, 0}}, {1, 2, {0, -1, 0}, {0, 0, 1}, {1, 0, 0}},
        {1, 1, {0, 0, 1}, {0, 1, 0}, {1, 0, 0}},  {3, 1, {0, 0, -1}, {0, 1, 0}, {-1, 0, 0}}};
    const auto colourOf = [](vec3 direction) { return glm::normalize(direction) * 0.5f + 0.5f; };
    gfx::PngImage cross{.width = FACE * 4, .height = FACE * 3, .rgba = {}};
    cross.rgba.assign(static_cast<std::size_t>(cross.width) * cross.height * 4, 0);
    for (const Square& square : SQUARES)
        for (int y = 0; y < FACE; ++y)
            for (int x = 0; x < FACE; ++x) {
                const float u = (x + 0.5f) / FACE * 2 - 1;
                const float v = 1 - (y + 0.5f) / FACE * 2;
                const u8vec4 c =
                    Bytes(vec4(colourOf(square.axis + u * square.right + v * square.up), 1));
                const int row = cross.height - 1 - (square.row * FACE + y);
                std::uint8_t* p = &cross.rgba[(static_cast<std::size_t>(row) * cross.width +
                                               square.column * FACE + x) *
                                              4];
                p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = 255;
            }
    const gfx::Texture cube = gfx::CubemapFromCross(cross);
    Camera& camera = AddCamera({-35, 45, 0});  // up and right of +z: +Y, +Z and +X meet
    camera.fieldOfView = 90;
    camera.sky.cubemap = cube.Handle();
    camera.Render();
    const std::vector<u8vec4> pixels = Read();
    gfx::WritePng(
        test::TestPicture("lumo_sky_cross.png"),
        std::span(reinterpret_cast<const std::uint8_t*>(pixels.data()), pixels.size() * 4), SIZE,
        SIZE);
    const glm::mat4 toWorld = glm::inverse(camera.ProjectionMatrix() *
                                           glm::mat4(glm::mat3(camera.WorldToCameraMatrix())));
    int worst = 0;
    for (int y = 0; y < SIZE; ++y)
        for (int x = 0; x < SIZE; ++x) {
            const glm::vec4 far =
                toWorld * vec4((x + 0.5f) / SIZE * 2 - 1, (y + 0.5f) / SIZE * 2 - 1, 1, 1);
            const u8vec4 expected = Bytes(vec4(colourOf(vec3(far) / far.w), 1));
            const u8vec4 actual = At(pixels, x, y);
            for (int i = 0; i < 3; ++i)
                worst = std::max(worst, std::abs(int(actual[i]) - int(expected[i])));
        }
    // Bilinear texels of a 32-texel face and 8-bit rounding.
    EXPECT_LE(worst, 6);
}

// Quads face the camera along five axes; the one along -z faces away and is culled, so the
// sky shows there. On +z a small quad sits up and to the right of a larger one behind it.
TEST_F(SkyGLTest, RenderToCubemapPutsWhatLiesAlongEachAxisOnItsFace) {
    Camera& camera = AddCamera();
    camera.sky.horizonColor = {0.5f, 0.5f, 0.5f, 1};
    const vec4 colours[6] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1},
                             {1, 1, 0, 1}, {0, 1, 1, 1}, {1, 0, 1, 1}};
    // Turns that bring a quad's front (+z) round to face the origin from +x, -x, ... -z.
    MeshRenderer& positiveX = AddQuad({3, 0, 0}, {0, -90, 0}, 2, colours[0]);
    MeshRenderer& negativeX = AddQuad({-3, 0, 0}, {0, 90, 0}, 2, colours[1]);
    AddQuad({0, 3, 0}, {90, 0, 0}, 2, colours[2]);
    AddQuad({0, -3, 0}, {-90, 0, 0}, 2, colours[3]);
    AddQuad({0, 0, 5}, {0, 180, 0}, 4, colours[4]);
    AddQuad({0, 0, -3}, {0, 180, 0}, 2, colours[5]);  // its back to the camera
    AddQuad({0.75f, 0.75f, 3}, {0, 180, 0}, 1, {1, 1, 1, 1});

    gfx::Texture cube({.width = 32,
                       .height = 32,
                       .dimension = gfx::TextureDimension::Cube,
                       .filter = gfx::FilterMode::Point,
                       .name = "scene cube"});
    ASSERT_TRUE(camera.RenderToCubemap(cube));
    const std::vector<vec3> directions = {
        {1, 0, 0},  {-1, 0, 0},        {0, 1, 0},          {0, -1, 0},        {0, 0, 1},
        {0, 0, -1}, {0.25f, 0.25f, 1}, {-0.25f, 0.25f, 1}, {0.25f, -0.25f, 1}};
    std::vector<u8vec4> samples = test::SampleCube(cube, directions);
    for (int face = 0; face < 5; ++face)
        EXPECT_TRUE(Near(samples[face], Bytes(colours[face]))) << "face " << face;
    EXPECT_TRUE(Near(samples[5], {128, 128, 128, 255})) << "the sky behind the culled quad";
    EXPECT_TRUE(Near(samples[6], {255, 255, 255, 255})) << "up and right";
    EXPECT_TRUE(Near(samples[7], Bytes(colours[4]))) << "up and left";
    EXPECT_TRUE(Near(samples[8], Bytes(colours[4]))) << "down and right";
    const std::vector<std::uint8_t> faces = gfx::ReadCubemap(cube);
    gfx::WritePng(test::TestPicture("lumo_cube_faces.png"), faces, 32, 32 * 6);

    // A face mask renders only its faces: both quads on x change, only +x is rendered again.
    positiveX.GetMaterial().SetVector("_Color", {1, 1, 1, 1});
    negativeX.GetMaterial().SetVector("_Color", {1, 1, 1, 1});
    ASSERT_TRUE(camera.RenderToCubemap(cube, 1 << static_cast<int>(CubemapFace::PositiveX)));
    samples = test::SampleCube(cube, directions);
    EXPECT_TRUE(Near(samples[0], {255, 255, 255, 255}));
    EXPECT_TRUE(Near(samples[1], Bytes(colours[1])));

    // A replacement shader draws every renderer; the sky stays the camera's.
    const auto solid = gfx::Shader::FromSource("solid", R"(
#include "include/Lumo.glsl"
#pass Forward
#vertex
#include "include/VertexInputs.glsl"
void main() { gl_Position = lumo_ViewProjection * (lumo_ObjectToWorld * vec4(a_Position, 1.0)); }
#fragment
out vec4 fragColor;
void main() { fragColor = vec4(0.25, 0.5, 0.75, 1.0); }
)");
    ASSERT_TRUE(camera.RenderToCubemap(cube, 0x3f, solid));
    samples = test::SampleCube(cube, directions);
    for (int face = 0; face < 5; ++face)
        EXPECT_TRUE(Near(samples[face], {64, 128, 191, 255})) << "face " << face;
    EXPECT_TRUE(Near(samples[5], {128, 128, 128, 255}));
}

TEST_F(SkyGLTest, RenderToCubemapRefusesWhatIsNoCube) {
    Camera& camera = AddCamera();
    gfx::Texture flat({.width = 4, .height = 4, .name = "flat"});
    EXPECT_FALSE(camera.RenderToCubemap(flat));
}

}  // namespace
}  // namespace lumo
