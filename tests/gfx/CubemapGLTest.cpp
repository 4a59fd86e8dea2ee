#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

#include <glm/ext/vector_uint4_sized.hpp>
#include <glm/vec3.hpp>

#include "engine/gfx/Cubemap.h"
#include "engine/gfx/Png.h"
#include "engine/gfx/Readback.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Renderer.h"
#include "support/CubeSampling.h"
#include "support/GLFixture.h"

namespace lumo::gfx {
namespace {

using glm::vec3;

constexpr int FACE = 8;

// Where each face's picture is upright, from the cross as seen from inside the cube: its axis,
// the world direction of the picture's top and of its right, in GL's face order.
struct FaceFrame {
    vec3 axis, up, right;
};
constexpr FaceFrame FRAMES[CUBE_FACES] = {
    {{1, 0, 0}, {0, 1, 0}, {0, 0, -1}}, {{-1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
    {{0, 1, 0}, {0, 0, -1}, {1, 0, 0}}, {{0, -1, 0}, {0, 0, 1}, {1, 0, 0}},
    {{0, 0, 1}, {0, 1, 0}, {1, 0, 0}},  {{0, 0, -1}, {0, 1, 0}, {-1, 0, 0}},
};

// Red names the face; green is high in the upper half of its picture, blue in the right half.
glm::u8vec4 Marked(int face, bool upper, bool right) {
    return {static_cast<std::uint8_t>(30 + 40 * face), static_cast<std::uint8_t>(upper ? 200 : 50),
            static_cast<std::uint8_t>(right ? 200 : 50), 255};
}

// A picture of `columns` x `rows` faces, addressed from its top-left as a PNG is drawn, stored
// bottom-up as PngImage keeps it.
struct Picture {
    PngImage image;
    Picture(int width, int height) {
        image.width = width;
        image.height = height;
        image.rgba.assign(static_cast<std::size_t>(width) * height * 4, 255);
    }
    void PaintFace(int left, int top, int face) {
        for (int y = 0; y < FACE; ++y)
            for (int x = 0; x < FACE; ++x) {
                const glm::u8vec4 c = Marked(face, y < FACE / 2, x >= FACE / 2);
                const int row = image.height - 1 - (top + y);
                std::uint8_t* p =
                    &image.rgba[(static_cast<std::size_t>(row) * image.width + left + x) * 4];
                p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
            }
    }
};

// Every face: along its axis, a quarter turn towards each corner of its picture.
void ExpectFacesInPlace(const Texture& cube) {
    std::vector<vec3> directions;
    for (const FaceFrame& frame : FRAMES)
        for (const float up : {0.5f, -0.5f})
            for (const float right : {0.5f, -0.5f})
                directions.push_back(frame.axis + up * frame.up + right * frame.right);
    const std::vector<glm::u8vec4> samples = test::SampleCube(cube, directions);
    for (int face = 0; face < CUBE_FACES; ++face)
        for (int corner = 0; corner < 4; ++corner) {
            const bool upper = corner < 2;
            const bool right = corner % 2 == 0;
            EXPECT_EQ(samples[face * 4 + corner], Marked(face, upper, right))
                << "face " << face << (upper ? " upper" : " lower") << (right ? " right" : " left");
        }
}

class CubemapGLTest : public test::GLFixture {};

// The cross file, unfolded as seen from inside: each square lands on its face, upright, so the
// panorama is continuous around the viewer.
TEST_F(CubemapGLTest, HorizontalCrossPutsEverySquareOnItsFaceUpright) {
    Picture cross(FACE * 4, FACE * 3);
    constexpr int CELLS[CUBE_FACES][2] = {{2, 1}, {0, 1}, {1, 0}, {1, 2}, {1, 1}, {3, 1}};
    for (int face = 0; face < CUBE_FACES; ++face)
        cross.PaintFace(CELLS[face][0] * FACE, CELLS[face][1] * FACE, face);
    const auto path = std::filesystem::temp_directory_path() / "lumo_cross.png";
    WritePng(path, cross.image.rgba, cross.image.width, cross.image.height);
    const Texture cube = LoadCubemapCross(path, {.filter = FilterMode::Point});
    EXPECT_EQ(cube.Dimension(), TextureDimension::Cube);
    EXPECT_EQ(cube.Width(), FACE);
    EXPECT_EQ(cube.Name(), "lumo_cross.png");
    ExpectFacesInPlace(cube);
    std::filesystem::remove(path);
}

TEST_F(CubemapGLTest, SixFilesMakeTheSameCubeAsTheCrossAndReadBackFaceByFace) {
    std::array<std::filesystem::path, CUBE_FACES> paths;
    for (int face = 0; face < CUBE_FACES; ++face) {
        Picture picture(FACE, FACE);
        picture.PaintFace(0, 0, face);
        paths[face] =
            std::filesystem::temp_directory_path() / ("lumo_face" + std::to_string(face) + ".png");
        WritePng(paths[face], picture.image.rgba, FACE, FACE);
    }
    const Texture cube = LoadCubemapFaces(paths, {.filter = FilterMode::Point});
    ExpectFacesInPlace(cube);
    // Read back, a face's first row is the top of its picture (GL's t runs down it).
    const std::vector<std::uint8_t> faces = ReadCubemap(cube);
    ASSERT_EQ(faces.size(), static_cast<std::size_t>(FACE * FACE * 4 * CUBE_FACES));
    for (int face = 0; face < CUBE_FACES; ++face) {
        const std::uint8_t* first = &faces[static_cast<std::size_t>(face) * FACE * FACE * 4];
        EXPECT_EQ(glm::u8vec4(first[0], first[1], first[2], first[3]), Marked(face, true, false));
        const std::uint8_t* last = first + (FACE * FACE - 1) * 4;
        EXPECT_EQ(glm::u8vec4(last[0], last[1], last[2], last[3]), Marked(face, false, true));
    }
    for (const auto& path : paths) std::filesystem::remove(path);
}

TEST_F(CubemapGLTest, CrossOfTheWrongShapeIsRefusedByName) {
    Picture wrong(FACE * 3, FACE * 3);
    const auto path = std::filesystem::temp_directory_path() / "lumo_square.png";
    WritePng(path, wrong.image.rgba, wrong.image.width, wrong.image.height);
    try {
        LoadCubemapCross(path);
        ADD_FAILURE() << "no error";
    } catch (const std::exception& error) {
        EXPECT_NE(std::string(error.what()).find("lumo_square.png"), std::string::npos)
            << error.what();
    }
    std::filesystem::remove(path);
}

// A target half red, half blue: the copy holds it at level 0 and its average at the 1x1 level.
TEST_F(CubemapGLTest, TargetCopiedToATextureGetsAMipChainOfItsPixels) {
    constexpr int SIZE = 16;
    std::vector<glm::u8vec4> halves(SIZE * SIZE);
    for (int i = 0; i < SIZE * SIZE; ++i)
        halves[i] = i % SIZE < SIZE / 2 ? glm::u8vec4(255, 0, 0, 255) : glm::u8vec4(0, 0, 255, 255);
    const Texture source({.width = SIZE, .height = SIZE, .name = "halves"},
                         std::as_bytes(std::span(halves)));
    for (const TextureFormat format : {TextureFormat::RGBA8, TextureFormat::RGBA16F}) {
        SCOPED_TRACE(FormatName(format));
        RenderTarget target(
            {.width = SIZE, .height = SIZE, .colorFormat = format, .name = "to copy"});
        Renderer::Blit(source, &target);
        const Texture copy = ReadToTexture(target);
        EXPECT_EQ(copy.Name(), "to copy copy");
        ASSERT_EQ(copy.MipCount(), 5);
        if (format == TextureFormat::RGBA8) {
            std::vector<std::uint8_t> level0(SIZE * SIZE * 4);
            ReadPixels(copy, level0, 0);
            EXPECT_EQ(level0[0], 255);
            EXPECT_EQ(level0[(SIZE - 1) * 4 + 2], 255);
            std::vector<std::uint8_t> last(4);
            ReadPixels(copy, last, 4);
            EXPECT_NEAR(last[0], 128, 2);
            EXPECT_NEAR(last[2], 128, 2);
        } else {
            EXPECT_EQ(copy.Format(), TextureFormat::RGBA16F);
            std::vector<float> last(4);
            ReadPixelsFloat(copy, last, 4);
            EXPECT_NEAR(last[0], 0.5f, 0.01f);
            EXPECT_NEAR(last[2], 0.5f, 0.01f);
        }
    }
}

}  // namespace
}  // namespace lumo::gfx
