#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/gfx/DeviceInfo.h"
#include "engine/gfx/Frustum.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshData.h"
#include "engine/gfx/Png.h"
#include "engine/gfx/Readback.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Texture.h"
#include "engine/gfx/detail/ShaderSource.h"
#include "engine/render/DrawList.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderableSet.h"
#include "support/GLFixture.h"
#include "support/TestEngine.h"
#include "support/TestPictures.h"

namespace lumo::gfx {
namespace {

using glm::vec3;
using glm::vec4;

constexpr int SIZE = 128;
constexpr float GROUND = 2.0f;  // the ground quad's width and depth
constexpr vec3 EYE{0.0f, 1.2f, -3.0f};

glm::mat4 View() { return glm::lookAtLH(EYE, vec3(0.0f), vec3(0, 1, 0)); }
glm::mat4 Projection() { return glm::perspectiveLH_NO(glm::radians(50.0f), 1.0f, 0.1f, 20.0f); }
glm::mat4 ViewProjection() { return Projection() * View(); }

// A 2x2 quad lying flat on y = 0, facing up, with its uvs along x and z.
glm::mat4 Ground() {
    return glm::rotate(glm::mat4(1.0f), glm::radians(-90.0f), vec3(1, 0, 0)) *
           glm::scale(glm::mat4(1.0f), vec3(GROUND));
}

// Heights in red, `size` square, from f(u, v) in 0..1.
Texture HeightMap(int size, const std::function<float(float, float)>& f, TextureDesc desc = {}) {
    std::vector<std::byte> pixels(static_cast<std::size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float h = f((x + 0.5f) / size, (y + 0.5f) / size);
            pixels[(static_cast<std::size_t>(y) * size + x) * 4] =
                static_cast<std::byte>(std::lround(std::clamp(h, 0.0f, 1.0f) * 255.0f));
        }
    desc.width = desc.height = size;
    desc.name = "height";
    return Texture(desc, pixels);
}

// A round hill of height 1 in the middle, flat ground (0) near the edges.
float Hill(float u, float v) {
    const float r = std::hypot(u - 0.5f, v - 0.5f) / 0.3f;
    return r < 1.0f ? 0.5f + 0.5f * std::cos(3.14159265f * r) : 0.0f;
}

class TessellatedSurfaceGLTest : public test::GLFixture {
protected:
    TessellatedSurfaceGLTest()
        : target({.width = SIZE, .height = SIZE, .depthBits = 24, .name = "tessellated"}),
          quad([] {
              MeshData data = MakeQuad();
              data.tangents.assign(data.positions.size(), vec4(1, 0, 0, 1));
              return Mesh(data, "ground");
          }()),
          shader(Shader::FromSource("StandardTessellated",
                                    detail::ReadShaderAsset("StandardTessellated.shader"))),
          material(shader) {
        // White wherever the surface covers a pixel.
        material.SetColor("_Color", vec4(0, 0, 0, 1));
        material.SetColor("_EmissionColor", vec4(1));
    }

    void BeginView(const ViewLights& lights = {}) {
        Renderer::BeginView({.target = &target,
                             .clear = ClearFlags::ColorAndDepth,
                             .clearColor = vec4(0, 0, 0, 1),
                             .view = View(),
                             .projection = Projection(),
                             .light = {.ambient = vec3(0.15f)},
                             .lights = lights});
    }
    std::vector<std::uint8_t> Render(Material& with, const ViewLights& lights = {}) {
        BeginView(lights);
        Renderer::Draw(quad, with, 0, Ground());
        std::vector<std::uint8_t> pixels(SIZE * SIZE * 4);
        ReadPixels(target, pixels);
        return pixels;
    }
    // Which pixels the surface covers.
    std::vector<bool> Covered(float tess, float displacement, float mip = 0.0f) {
        material.SetFloat("_Tess", tess);
        material.SetFloat("_Displacement", displacement);
        material.SetFloat("_Mip", mip);
        const std::vector<std::uint8_t> pixels = Render(material);
        std::vector<bool> covered(SIZE * SIZE);
        for (std::size_t i = 0; i < covered.size(); ++i) covered[i] = pixels[i * 4] > 128;
        return covered;
    }
    static int Count(const std::vector<bool>& covered) {
        return static_cast<int>(std::count(covered.begin(), covered.end(), true));
    }
    // The highest row with a covered pixel.
    static int TopRow(const std::vector<bool>& covered) {
        for (int y = SIZE - 1; y >= 0; --y)
            for (int x = 0; x < SIZE; ++x)
                if (covered[y * SIZE + x]) return y;
        return -1;
    }

    RenderTarget target;
    Mesh quad;
    std::shared_ptr<Shader> shader;
    Material material;
};

// The hill rises above the far edge only when the quad is both subdivided and displaced: one
// level keeps the two triangles, whose corners stand on flat ground.
TEST_F(TessellatedSurfaceGLTest, SubdivisionAndDisplacementTogetherRaiseTheHill) {
    const Texture hill = HeightMap(64, Hill);
    material.SetTexture("_ParallaxMap", hill);
    const std::vector<bool> flat = Covered(1, 0);
    ASSERT_GT(Count(flat), SIZE * SIZE / 8);
    struct Case {
        const char* name;
        float tess, displacement;
        bool raised;
    };
    const Case cases[] = {{"one level, displaced", 1, 0.5f, false},
                          {"eight levels, undisplaced", 8, 0, false},
                          {"eight levels, displaced", 8, 0.5f, true}};
    for (const Case& c : cases) {
        const std::vector<bool> covered = Covered(c.tess, c.displacement);
        if (c.raised) {
            EXPECT_GT(Count(covered), Count(flat) + 100) << c.name;
            EXPECT_GT(TopRow(covered), TopRow(flat) + 5) << c.name;
        } else {
            EXPECT_EQ(covered, flat) << c.name;
        }
    }
}

// Level 0 of the height map is all low and its smaller levels all high: _Mip picks which the
// evaluation stage reads, so the whole quad stays down or rises.
TEST_F(TessellatedSurfaceGLTest, MipPicksTheHeightMapLevelTheSurfaceReads) {
    Texture levels = HeightMap(4, [](float, float) { return 0.0f; },
                               {.filter = FilterMode::Trilinear, .mipmaps = true});
    const std::vector<std::byte> high(2 * 2 * 4, std::byte{255});
    levels.SetPixels(high, 1);
    levels.SetPixels(std::span(high).first(4), 2);
    material.SetTexture("_ParallaxMap", levels);
    const std::vector<bool> flat = Covered(1, 0);
    EXPECT_EQ(Covered(1, 0.5f, 0), flat);
    const std::vector<bool> raised = Covered(1, 0.5f, 1);
    EXPECT_GT(TopRow(raised), TopRow(flat) + 5);
    EXPECT_EQ(Covered(1, 0.5f, 2), raised);
}

// A sun from +x lights the hill's +x flank more than its -x flank: the displaced surface takes
// the height map's slopes as its normals. Flat, both flanks match.
TEST_F(TessellatedSurfaceGLTest, DisplacedSlopesAreLitByTheirOwnNormals) {
    const Texture hills = HeightMap(128, [](float u, float v) {
        const float ridges = 0.12f * (std::sin(u * 19.0f) * std::sin(v * 13.0f + 1.0f) + 1.0f);
        return Hill(u, v) * 0.8f + ridges;
    });
    material.SetTexture("_ParallaxMap", hills);
    material.SetColor("_Color", vec4(0.45f, 0.6f, 0.3f, 1));
    material.SetColor("_EmissionColor", vec4(0, 0, 0, 1));
    material.SetFloat("_Glossiness", 0.2f);
    material.SetFloat("_Tess", 32);
    ViewLights sun;
    sun.lights[sun.count++] = {.direction = glm::normalize(vec3(-1, -0.6f, 0.3f))};
    // Where the hill's flanks land on screen, halfway up.
    const auto pixelOf = [](vec3 world) {
        const vec4 clip = ViewProjection() * vec4(world, 1.0f);
        return glm::ivec2((vec3(clip) / clip.w + 1.0f) * 0.5f * static_cast<float>(SIZE));
    };
    const float halfway = 0.15f * GROUND;
    const auto brightness = [&](const std::vector<std::uint8_t>& pixels, float x, float y) {
        const glm::ivec2 p = pixelOf({x, y, 0});
        const std::uint8_t* rgba = &pixels[(static_cast<std::size_t>(p.y) * SIZE + p.x) * 4];
        return rgba[0] + rgba[1] + rgba[2];
    };
    material.SetFloat("_Displacement", 0.0f);
    const std::vector<std::uint8_t> flat = Render(material, sun);
    EXPECT_NEAR(brightness(flat, halfway, 0), brightness(flat, -halfway, 0), 6);
    material.SetFloat("_Displacement", 0.6f);
    const std::vector<std::uint8_t> hilly = Render(material, sun);
    WritePng(lumo::test::TestPicture("tessellated_hills.png"), hilly, SIZE, SIZE);
    const float up = 0.6f * (0.8f * 0.5f + 0.12f);
    EXPECT_GT(brightness(hilly, halfway, up), brightness(hilly, -halfway, up) + 90);
}

// Renderers sharing the tessellated material draw as one instanced run, each instance
// displaced where its own object is: the same pixels as one draw each.
TEST_F(TessellatedSurfaceGLTest, InstancedRunsDisplaceEachInstanceInItsPlace) {
    test::TestEngine world;
    const Texture hill = HeightMap(64, Hill);
    auto shared = std::make_shared<Material>(Shader::Find("StandardTessellated"));
    shared->SetTexture("_ParallaxMap", hill);
    shared->SetFloat("_Tess", 8);
    shared->SetFloat("_Displacement", 0.5f);
    auto mesh = std::make_shared<Mesh>(MakeQuad(), "ground");
    std::vector<glm::mat4> models;
    for (const float x : {-0.8f, 0.8f}) {
        GameObject& object = world.ActiveScene().CreateObject("Ground");
        object.GetTransform().SetPosition({x, 0, 0.3f * x});
        object.GetTransform().SetEulerAngles({-90, 0, 0});
        object.GetTransform().SetLocalScale(glm::vec3(1.5f));
        auto& renderer = object.AddComponent<MeshRenderer>();
        renderer.mesh = mesh;
        renderer.SetSharedMaterial(shared);
        models.push_back(object.GetTransform().LocalToWorldMatrix());
    }
    BeginView();
    DrawList list;
    list.Cull(RenderableSet::Instance(), Frustum::FromMatrix(ViewProjection()), EYE);
    list.Select(RenderableSet::Instance(), PassSelection{});
    list.Submit(RenderableSet::Instance());
    EXPECT_EQ(list.RunCount(), 1u);
    std::vector<std::uint8_t> instanced(SIZE * SIZE * 4);
    ReadPixels(target, instanced);
    WritePng(lumo::test::TestPicture("tessellated_instanced.png"), instanced, SIZE, SIZE);

    BeginView();
    for (const glm::mat4& model : models) Renderer::Draw(*mesh, *shared, 0, model);
    std::vector<std::uint8_t> separate(SIZE * SIZE * 4);
    ReadPixels(target, separate);
    EXPECT_EQ(instanced, separate);
}

// The real device tessellates (GLES 3.2 is shader level 50); posing as one below that, the
// shader keeps only its plain pass, which draws the same surface undisplaced.
TEST_F(TessellatedSurfaceGLTest, DevicesWithoutTessellationDrawThePlainPass) {
    EXPECT_EQ(GetDeviceInfo().graphicsShaderLevel, 50);
    EXPECT_EQ(shader->PassPatchSize(0), 3);
    const Texture hill = HeightMap(64, Hill);
    material.SetTexture("_ParallaxMap", hill);
    const std::vector<bool> flat = Covered(1, 0);

    DeviceInfo older = GetDeviceInfo();
    older.graphicsShaderLevel = 45;
    SetDeviceOverride(older);
    const std::shared_ptr<Shader> plain = Shader::FromSource(
        "StandardTessellated", detail::ReadShaderAsset("StandardTessellated.shader"));
    ASSERT_EQ(plain->PassCount(), 2);  // the plain pass and the shadow caster
    EXPECT_EQ(plain->PassPatchSize(0), 0);
    material = Material(plain);
    material.SetColor("_Color", vec4(0, 0, 0, 1));
    material.SetColor("_EmissionColor", vec4(1));
    material.SetTexture("_ParallaxMap", hill);
    EXPECT_EQ(Covered(8, 0.5f), flat);
}

}  // namespace
}  // namespace lumo::gfx
