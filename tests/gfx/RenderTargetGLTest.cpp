/*
 * Draws or clears into render targets of many kinds and checks the texels that come back: sampled
 * and comparing depth, cube faces, array layers, volume slices, mip levels, several colour outputs
 * and multisampling. The usual path is to fill a target, pass its texture through a probe shader
 * with Blit if it can't be read directly, then read the result to the CPU. The depth tests share
 * two planes at known distances and a pair of functions that convert between distance and window
 * depth. Parameterised suites repeat one check over attachment kinds and sample counts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include <glm/ext/vector_uint4_sized.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Error.h"
#include "engine/gfx/DeviceInfo.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/Readback.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Texture.h"
#include "support/GLFixture.h"
#include "support/WhiteShader.h"

namespace lumo::gfx {
namespace {

// The projection and both depth conversions use these same two distances; changing them in one
// place alone would break the expected values.
constexpr float NEAR = 0.5f;
constexpr float FAR = 10.0f;
constexpr int SIZE = 16;

// Only the depth this pass leaves behind matters, so the colour is a constant. Culling is off so
// that the quad's winding can't hide it.
constexpr const char* PLANE = R"(
#include "include/Lumo.glsl"
#pass Plane
#ztest less
#cull off
#vertex
#include "include/VertexInputs.glsl"
void main() { gl_Position = lumo_ViewProjection * (lumo_ObjectToWorld * vec4(a_Position, 1.0)); }
#fragment
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// Reads _MainTex (the blit source) or the shadow comparison of _Shadow against _Ref.
constexpr const char* READ_DEPTH = R"(
#pass Raw
#ztest always
#zwrite off
#cull off
#vertex
#include "include/FullScreenTriangle.glsl"
#fragment
uniform sampler2D _MainTex;
in vec2 v_UV;
out vec4 fragColor;
void main() { fragColor = vec4(texture(_MainTex, v_UV).r); }

#pass Compare
#ztest always
#zwrite off
#cull off
#vertex
#include "include/FullScreenTriangle.glsl"
#fragment
uniform sampler2DShadow _Shadow;
uniform float _Ref;
in vec2 v_UV;
out vec4 fragColor;
void main() { fragColor = vec4(texture(_Shadow, vec3(v_UV, _Ref))); }
)";

// Window depth of a point at view distance z, for the projection below.
float WindowDepth(float z) {
    // Maps NEAR to -1 and FAR to 1, as perspectiveRH_NO does, then to 0..1. Distance 2 gives ndc
    // 0.579 and window depth 0.789; 4 gives 0.921 and 6 gives 0.965.
    const float ndc = (FAR + NEAR) / (FAR - NEAR) - 2.0f * FAR * NEAR / ((FAR - NEAR) * z);
    return ndc * 0.5f + 0.5f;
}

// The inverse of WindowDepth: 0.789 goes back to ndc 0.579, and 10 / (10.5 - 0.579 * 9.5) is 2.
float LinearDepth(float window) {
    const float ndc = window * 2.0f - 1.0f;
    return 2.0f * NEAR * FAR / (FAR + NEAR - ndc * (FAR - NEAR));
}

class RenderTargetGLTest : public test::GLFixture {
protected:
    // The left half of the view is a plane 2 units away, the right half one 6 units away.
    void DrawPlanes(RenderTarget& target) {
        Renderer::BeginView(
            {.target = &target,
             .clear = ClearFlags::ColorAndDepth,
             .projection = glm::perspectiveRH_NO(glm::radians(90.0f), 1.0f, NEAR, FAR),
             .light = {}});
        // A right-handed projection looks down -z, so a distance z becomes a translation of -z.
        const auto plane = [](float x, float z, float size) {
            return glm::scale(glm::translate(glm::mat4(1.0f), {x, 0.0f, -z}),
                              {size, 2.0f * size, 1.0f});
        };
        // At 90 degrees the view reaches from -z to z at distance z. The near quad spans x from -2
        // to 0 at distance 2 and the far one 0 to 6 at distance 6, so they meet at the centre and
        // together fill the view.
        Renderer::Draw(quad, planeMaterial, 0, plane(-1.0f, 2.0f, 2.0f));
        Renderer::Draw(quad, planeMaterial, 0, plane(3.0f, 6.0f, 6.0f));
    }

    Mesh quad{MakeQuad(), "quad"};
    Material planeMaterial{Shader::FromSource("Plane", PLANE)};
    // Holds both probe passes, so callers pick one with FindPass rather than by index.
    Material readDepth{Shader::FromSource("ReadDepth", READ_DEPTH)};
};

// Depth drawn by one pass samples back in the next as the planes' distances, within what 24
// bits of depth hold.
TEST_F(RenderTargetGLTest, DepthTextureSamplesBackTheLinearDepth) {
    RenderTarget scene(
        {.width = SIZE, .height = SIZE, .depthBits = 24, .depthTexture = true, .name = "scene"});
    DrawPlanes(scene);
    // A float target keeps the sampled depth from being rounded to 8 bits on its way out.
    RenderTarget depths(
        {.width = SIZE, .height = SIZE, .colorFormat = TextureFormat::R32F, .name = "depths"});
    Renderer::Blit(scene.DepthTexture(), &depths, &readDepth, readDepth.FindPass("Raw"));
    std::vector<float> texels(SIZE * SIZE * 4);
    ReadPixelsFloat(depths, texels);
    // Columns 3 and 12 lie well inside the left and right halves, away from the seam at column 8.
    for (const auto& [x, expected] : {std::pair{3, 2.0f}, std::pair{12, 6.0f}}) {
        // The read-back has four floats a texel even for a one-channel target, so the index is
        // scaled by 4 to reach red.
        const float window = texels[(SIZE / 2 * SIZE + x) * 4];
        EXPECT_NEAR(LinearDepth(window), expected, 0.005f) << "column " << x;
    }
    // Texel 0 is in the left half, so it must hold the near plane's 0.789 and not the depth the
    // view was cleared to.
    const float cleared = texels[0 * 4 + 0];
    EXPECT_NEAR(cleared, WindowDepth(2.0f), 1e-4f) << "the plane covers the corner too";
}

// A depth-only target (a shadow map) compares: lit where the reference lies in front of it.
TEST_F(RenderTargetGLTest, ShadowMapComparesAgainstTheReference) {
    RenderTarget shadowMap({.width = SIZE,
                            .height = SIZE,
                            .depthBits = 32,
                            .colorCount = 0,
                            .depthTexture = true,
                            .depthCompare = true,
                            .name = "shadow map"});
    DrawPlanes(shadowMap);
    readDepth.SetTexture("_Shadow", shadowMap.DepthTexture());
    // Distance 4 lies between the planes: 0.921 is behind the near plane's 0.789, which gives 0,
    // and in front of the far plane's 0.965, which gives 1.
    readDepth.SetFloat("_Ref", WindowDepth(4.0f));
    RenderTarget lit({.width = SIZE, .height = SIZE, .name = "lit"});
    // Blit takes a source texture, but the Compare pass never samples _MainTex, so its contents
    // don't matter.
    Texture any({.width = 1, .height = 1, .name = "any"});
    Renderer::Blit(any, &lit, &readDepth, readDepth.FindPass("Compare"));
    std::vector<std::uint8_t> pixels(SIZE * SIZE * 4);
    ReadPixels(lit, pixels);
    EXPECT_EQ(pixels[(SIZE / 2 * SIZE + 3) * 4], 0) << "the near plane occludes";
    EXPECT_EQ(pixels[(SIZE / 2 * SIZE + 12) * 4], 255) << "the far plane does not";
}

// Pixel centres lie at x = 0.5, 1.5 and so on, so int() turns the column into an index 0 to 5, and
// each column of a six-pixel row looks along one axis.
constexpr const char* CUBE_PROBE = R"(
#pass Probe
#ztest always
#zwrite off
#cull off
#vertex
#include "include/FullScreenTriangle.glsl"
#fragment
uniform samplerCube _Sky;
out vec4 fragColor;
const vec3 AXES[6] = vec3[6](vec3(1, 0, 0), vec3(-1, 0, 0), vec3(0, 1, 0), vec3(0, -1, 0),
                             vec3(0, 0, 1), vec3(0, 0, -1));
void main() { fragColor = texture(_Sky, AXES[int(gl_FragCoord.x)]); }
)";

// Face 5 gives the largest red, 200, so nothing overflows a byte. Blue differs between the two
// faces of an axis, so a flipped sign shows at once.
glm::u8vec4 FaceColour(int face) {
    return {static_cast<std::uint8_t>(40 * face), static_cast<std::uint8_t>(255 - 40 * face),
            static_cast<std::uint8_t>(face % 2 ? 200 : 30), 255};
}

// Each face cleared through its own target is the face a cube sampler finds along that axis.
TEST_F(RenderTargetGLTest, EachCubeFaceTargetWritesThatFace) {
    Texture sky({.width = 4, .height = 4, .dimension = TextureDimension::Cube, .name = "sky"});
    for (int face = 0; face < CUBE_FACES; ++face) {
        // No size is given: the target takes it from the attached texture's level. The braces hold
        // the texture handle, the level and the layer, which for a cube is the face.
        RenderTarget target({.attach = {sky.Handle(), 0, face}, .name = "face"});
        EXPECT_EQ(target.Width(), 4);
        target.Clear(true, false, glm::vec4(FaceColour(face)) / 255.0f);
    }
    Material probe(Shader::FromSource("CubeProbe", CUBE_PROBE));
    probe.SetTexture("_Sky", sky);
    RenderTarget faces({.width = CUBE_FACES, .height = 1, .name = "faces"});
    Renderer::Blit(sky, &faces, &probe);
    std::array<glm::u8vec4, CUBE_FACES> pixels;
    // A u8vec4 is four bytes, so the array can be filled directly as 24 bytes of RGBA.
    ReadPixels(faces, std::span(reinterpret_cast<std::uint8_t*>(pixels.data()), 4 * CUBE_FACES));
    for (int face = 0; face < CUBE_FACES; ++face)
        EXPECT_EQ(pixels[face], FaceColour(face)) << "face " << face;
}

// One attachment to draw into, and another place in the same texture that must stay untouched.
struct AttachCase {
    const char* name;
    TextureDesc texture;
    int level;
    int layer;
    int otherLevel;  // a level and layer that must keep its zeros
    int otherLayer;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of the struct's
// raw bytes.
void PrintTo(const AttachCase& attach, std::ostream* out) { *out << attach.name; }

class AttachGLTest : public test::GLFixture, public ::testing::WithParamInterface<AttachCase> {};

// Drawing into an attached level and layer changes that one only.
TEST_P(AttachGLTest, OnlyTheAttachedLevelAndLayerChange) {
    const AttachCase& attach = GetParam();
    Texture texture(attach.texture);
    const int width = texture.LevelWidth(attach.level);
    const int height = texture.LevelHeight(attach.level);
    // Every level and layer is filled with zeros first, four bytes a texel, so that a stray write
    // anywhere compared later stands out.
    for (int level = 0; level < texture.MipCount(); ++level)
        for (int layer = 0; layer < texture.Depth(); ++layer)
            texture.SetPixels(std::vector<std::byte>(static_cast<std::size_t>(
                                  texture.LevelWidth(level) * texture.LevelHeight(level) * 4)),
                              level, layer);
    RenderTarget target(
        {.attach = {texture.Handle(), attach.level, attach.layer}, .name = attach.name});
    // The target must have the attached level's size, not the base level's: for level 1 of an 8 x
    // 8 texture that is 4.
    ASSERT_EQ(target.Width(), width);
    target.Clear(true, false, {1.0f, 0.0f, 1.0f, 1.0f});

    std::vector<std::uint8_t> written(static_cast<std::size_t>(width) * height * 4);
    ReadPixels(texture, written, attach.level, attach.layer);
    for (std::size_t i = 0; i < written.size(); i += 4)
        ASSERT_EQ(glm::u8vec4(written[i], written[i + 1], written[i + 2], written[i + 3]),
                  glm::u8vec4(255, 0, 255, 255));
    // Sized from the other level, which may differ: in the mip case level 0 has 8 * 8 * 4 = 256
    // bytes, against 64 written at level 1.
    std::vector<std::uint8_t> other(
        static_cast<std::size_t>(texture.LevelWidth(attach.otherLevel)) *
        texture.LevelHeight(attach.otherLevel) * 4);
    ReadPixels(texture, other, attach.otherLevel, attach.otherLayer);
    EXPECT_EQ(std::count(other.begin(), other.end(), 0), static_cast<long>(other.size()));
}

// The last argument turns each case's name into part of the test's name, so names must be unique
// and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Attachments, AttachGLTest,
    ::testing::Values(
        AttachCase{"arrayLayer",
                   {.width = 4, .height = 4, .depth = 3, .dimension = TextureDimension::Tex2DArray},
                   0,
                   1,
                   0,
                   2},
        AttachCase{"volumeSlice",
                   {.width = 4, .height = 4, .depth = 4, .dimension = TextureDimension::Tex3D},
                   0,
                   2,
                   0,
                   1},
        AttachCase{"mipLevel", {.width = 8, .height = 8, .mipmaps = true}, 1, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The second output has a negative value and one above 1, which an 8-bit normalised attachment
// could not hold.
constexpr const char* TWO_OUTPUTS = R"(
#pass Both
#ztest always
#zwrite off
#cull off
#vertex
#include "include/FullScreenTriangle.glsl"
#fragment
layout(location = 0) out vec4 albedo;
layout(location = 1) out vec4 normal;
void main() {
    albedo = vec4(1.0, 0.0, 0.0, 1.0);
    normal = vec4(0.25, -0.5, 2.0, 1.0);
}
)";

// Both outputs land in their own attachment, each in its own format.
TEST_F(RenderTargetGLTest, SeveralColourAttachmentsTakeTheirOwnOutputs) {
    // moreColorFormats starts at attachment 1; attachment 0 keeps the default colour format.
    RenderTarget gbuffer({.width = 2,
                          .height = 2,
                          .colorCount = 2,
                          .moreColorFormats = {TextureFormat::RGBA32F},
                          .name = "gbuffer"});
    gbuffer.Clear(true, false, glm::vec4(0.0f));
    Material both(Shader::FromSource("TwoOutputs", TWO_OUTPUTS));
    Texture any({.width = 1, .height = 1, .name = "any"});
    Renderer::Blit(any, &gbuffer, &both);
    std::array<std::uint8_t, 16> albedo{};
    ReadPixels(gbuffer.ColorTexture(0), albedo);
    // Elements 12 to 15 are the last of the 2 x 2 texels. The floats can be compared exactly
    // because 0.25, -0.5 and 2.0 have exact binary forms.
    EXPECT_EQ(glm::u8vec4(albedo[12], albedo[13], albedo[14], albedo[15]),
              glm::u8vec4(255, 0, 0, 255));
    std::array<float, 16> normal{};
    ReadPixelsFloat(gbuffer.ColorTexture(1), normal);
    EXPECT_EQ(glm::vec4(normal[12], normal[13], normal[14], normal[15]),
              glm::vec4(0.25f, -0.5f, 2.0f, 1.0f));
}

class MultisampleGLTest : public test::GLFixture, public ::testing::WithParamInterface<int> {};

// A slanted edge drawn multisampled has in-between pixels once resolved; without samples none.
TEST_P(MultisampleGLTest, ResolveWritesBlendedEdges) {
    const int samples = GetParam();
    constexpr int EDGE = 32;
    RenderTarget target(
        {.width = EDGE, .height = EDGE, .depthBits = 24, .samples = samples, .name = "edge"});
    MeshData triangle;
    // Taken as clip coordinates, the slanted edge runs from the left border past the right one, so
    // it crosses all 32 columns and leaves about 46% of the target covered.
    triangle.positions = {{-1.0f, -1.0f, 0.0f}, {1.2f, -1.0f, 0.0f}, {-1.0f, 0.7f, 0.0f}};
    triangle.indices = {0, 1, 2};
    const Mesh mesh(triangle, "edge");
    Material white(Shader::FromSource("White", test::WHITE_SHADER));
    Renderer::BeginView({.target = &target,
                         .clear = ClearFlags::ColorAndDepth,
                         .clearColor = {0.0f, 0.0f, 0.0f, 1.0f},
                         .light = {}});
    Renderer::Draw(mesh, white, 0, glm::mat4(1.0f));
    // Resolving merges each pixel's samples into the single value that is read back, so it has to
    // come after the draw and before ReadPixels.
    target.Resolve();
    std::vector<std::uint8_t> pixels(EDGE * EDGE * 4);
    ReadPixels(target, pixels);
    int between = 0;
    int lit = 0;
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        // White on black leaves red at 0 or 255 unless samples were blended; each comparison adds
        // 0 or 1 to its count.
        between += pixels[i] != 0 && pixels[i] != 255;
        lit += pixels[i] == 255;
    }
    EXPECT_GT(lit, EDGE * EDGE / 4);
    // With several samples, an edge pixel can be partly covered, and half of the 32 columns having
    // one is enough. Without them a pixel is either in or out.
    if (samples > 1)
        EXPECT_GE(between, EDGE / 2);
    else
        EXPECT_EQ(between, 0);
}

INSTANTIATE_TEST_SUITE_P(Samples, MultisampleGLTest, ::testing::Values(0, 4));

// More samples than the GPU takes of a format: the error names the target, the count and the
// format.
TEST_F(RenderTargetGLTest, MoreSamplesThanAFormatTakesAreRefused) {
    // The limit depends on the GPU and format, so it is queried and the expected message is built
    // from it.
    const int most = MaxSamples(TextureFormat::RGBA16F);
    try {
        RenderTarget target({.width = 8,
                             .height = 8,
                             .colorFormat = TextureFormat::RGBA16F,
                             .samples = most + 2,
                             .name = "hdr"});
        // Reached only if the constructor didn't throw. ADD_FAILURE records the failure without
        // throwing an Error, so the handler below doesn't take it for the refusal.
        ADD_FAILURE() << "made with " << most + 2 << " samples";
    } catch (const Error& error) {
        EXPECT_EQ(std::string(error.what()),
                  "render target 'hdr': " + std::to_string(most + 2) +
                      " samples of RGBA16F, this GPU multisamples it at most " +
                      std::to_string(most) + " times");
    }
}

}  // namespace
}  // namespace lumo::gfx
