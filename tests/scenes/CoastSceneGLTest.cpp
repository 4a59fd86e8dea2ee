/*
 * Builds a dusk coast from generated terrain, water and props, renders it offscreen, and judges it
 * by reading pixels back and comparing pictures. The fixture holds the terrain, textures and
 * render target, and its helpers place objects and take pictures. The test measures the shoreline
 * first, because the pier, huts, rocks and trees are placed from it. It then adds the camera, runs
 * a few frames and takes a reference picture. Later pictures, with props hidden or time advanced,
 * are counted against that reference pixel by pixel.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/ext/vector_uint4_sized.hpp>

#include "engine/core/GameObject.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/Png.h"
#include "engine/gfx/Readback.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Texture.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "scenes/content/Primitives.h"
#include "scenes/content/Props.h"
#include "scenes/content/Terrain.h"
#include "scenes/content/Textures.h"
#include "scenes/content/WaterAnimator.h"
#include "support/GLFixture.h"
#include "support/TestEngine.h"
#include "support/TestPictures.h"

namespace scenes::content {
namespace {

using glm::vec3;
using glm::vec4;

constexpr int WIDTH = 960;
constexpr int HEIGHT = 540;
// The terrain, the water plane and the pier's path share this height, so they stay in step when it
// changes.
constexpr float WATER_LEVEL = 0.0f;
// Used for the fog, the water's _SkyColor and the sky's horizon alike, so the three match where
// they meet.
constexpr vec4 HORIZON{0.92f, 0.60f, 0.42f, 1.0f};

// A coast at dusk made of the content library: terrain, water, rocks, a pier, huts and trees,
// under a low sun, seen from the sea.
class CoastSceneGLTest : public lumo::test::GLFixture {
protected:
    // These members are built before SetUp runs, so whatever the textures and the target need from
    // GL must be ready once the base class is constructed.
    CoastSceneGLTest()
        : target({.width = WIDTH, .height = HEIGHT, .depthBits = 24, .name = "coast"}),
          terrain({.seed = 11,
                   .cells = 160,
                   .size = 500,
                   .hillHeight = 22,
                   .waterLevel = WATER_LEVEL,
                   .coast = CoastProfile{}}),
          rockTexture(MakeTexture(MakeRockImage(1), "rock")),
          planksTexture(MakeTexture(MakeWoodPlanksImage(2), "planks")),
          waterTexture(MakeTexture(MakeWaterNormalImage(3), "water")),
          leafTexture(MakeTexture(MakeLeafCardImage(6), "leaves")) {}

    // Render settings are static and outlive the fixture, so fog and ambient light are put back
    // for the tests that follow.
    void TearDown() override {
        lumo::RenderSettings::fog = false;
        lumo::RenderSettings::ambientLight = vec3(0.2f);
        GLFixture::TearDown();
    }

    // Makes a new material on each call, so changing one object's leaves the others alone. With a
    // null albedo no texture is set and the tiling is ignored.
    std::shared_ptr<lumo::gfx::Material> Standard(const lumo::gfx::Texture* albedo,
                                                  float smoothness, glm::vec2 tiling = {1, 1}) {
        auto material = std::make_shared<lumo::gfx::Material>(lumo::gfx::Shader::Find("Standard"));
        material->SetFloat("_Glossiness", smoothness);
        if (albedo) {
            material->SetTexture("_MainTex", *albedo);
            material->SetTextureScale("_MainTex", tiling);
        }
        return material;
    }

    // Uploads a new mesh for each call and returns the renderer, which the test keeps by pointer
    // to hide and show the object later.
    lumo::MeshRenderer& Add(const char* name, const lumo::gfx::MeshData& data,
                            std::shared_ptr<lumo::gfx::Material> material, vec3 position,
                            vec3 euler = vec3(0), vec3 scale = vec3(1)) {
        lumo::GameObject& object = world.ActiveScene().CreateObject(name);
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetEulerAngles(euler);
        object.GetTransform().SetLocalScale(scale);
        auto& renderer = object.AddComponent<lumo::MeshRenderer>();
        renderer.mesh = std::make_shared<lumo::gfx::Mesh>(data, name);
        renderer.SetSharedMaterial(std::move(material));
        return renderer;
    }

    // Where the ground comes out of the water going inland along +z at x.
    float ShoreAt(float x) const { return terrain.WaterLine({x, -150}, {x, 150}).value().z; }

    // The camera must have been set, with its targetTexture pointing at target. Pixels come back
    // row by row from the bottom of the picture, so row 0 is the nearest water.
    std::vector<glm::u8vec4> Render() {
        camera->Render();
        std::vector<glm::u8vec4> pixels(static_cast<std::size_t>(WIDTH) * HEIGHT);
        lumo::gfx::ReadPixels(
            target, std::span(reinterpret_cast<std::uint8_t*>(pixels.data()), pixels.size() * 4));
        return pixels;
    }

    lumo::test::TestEngine world;
    lumo::gfx::RenderTarget target;
    Terrain terrain;
    lumo::gfx::Texture rockTexture, planksTexture, waterTexture, leafTexture;
    lumo::Camera* camera = nullptr;
};

// Counts a pixel once however many of its channels differ, alpha included. b must be at least as
// long as a.
int Differing(const std::vector<glm::u8vec4>& a, const std::vector<glm::u8vec4>& b) {
    int count = 0;
    for (std::size_t i = 0; i < a.size(); ++i) count += glm::any(glm::notEqual(a[i], b[i]));
    return count;
}

// The whole coast renders (written to content.png under the build tree to look at); sky above,
// darker blue water below, each kind of prop covers a fair part of the picture (hiding it changes
// that much), and the waves move with the scene's time.
TEST_F(CoastSceneGLTest, ACoastWithAPierHutsRocksAndTrees) {
    lumo::RenderSettings::ambientLight = {0.28f, 0.27f, 0.33f};
    lumo::RenderSettings::fog = true;
    lumo::RenderSettings::fogMode = lumo::FogMode::Linear;
    lumo::RenderSettings::fogColor = HORIZON;
    lumo::RenderSettings::fogStartDistance = 80.0f;
    // Linear fog is half strength at 265 and full at 450, well inside the far clip plane at 800.
    lumo::RenderSettings::fogEndDistance = 450.0f;

    lumo::GameObject& sun = world.ActiveScene().CreateObject("Sun");
    sun.GetTransform().SetEulerAngles({14, 70, 0});
    auto& light = sun.AddComponent<lumo::Light>();
    light.color = {1.0f, 0.78f, 0.56f};
    light.intensity = 1.5f;

    // Smaller z is out to sea and larger z is inland, so the offsets from shore below read as
    // distances from the water's edge.
    const float shore = ShoreAt(0.0f);
    Add("Terrain", terrain.BuildMesh(), Standard(nullptr, 0.1f), vec3(0));
    auto water = std::make_shared<lumo::gfx::Material>(lumo::gfx::Shader::Find("Water"));
    water->SetTexture("_BumpMap", waterTexture);
    water->SetColor("_SkyColor", HORIZON);
    Add("Water", MakePlane(8), water, {0, WATER_LEVEL, 0}, vec3(0), {1200, 1, 1200})
        .GetGameObject()
        .AddComponent<WaterAnimator>();

    // Starts 4 inland, runs 20 out to sea, then bends towards +x for the last 10.
    const vec3 path[] = {
        {0, WATER_LEVEL, shore + 4}, {0, WATER_LEVEL, shore - 20}, {5, WATER_LEVEL, shore - 30}};
    std::vector<lumo::MeshRenderer*> pier{
        &Add("Pier", MakePier(path, 4), Standard(&planksTexture, 0.2f), vec3(0))};
    std::vector<lumo::MeshRenderer*> huts;
    // Adding 100 keeps the seed positive before the unsigned cast: x = -7 gives 93 and x = 6 gives
    // 106.
    for (const auto& [x, dz, yaw] : {std::tuple{-7.0f, 12.0f, 15.0f}, {6.0f, 17.0f, -20.0f}})
        huts.push_back(&Add("Hut", MakeHut(static_cast<std::uint32_t>(x + 100)),
                            Standard(&planksTexture, 0.15f),
                            terrain.PointAt(x, shore + dz) - vec3(0, 0.1f, 0), {0, yaw, 0}));
    std::vector<lumo::MeshRenderer*> rocks;
    for (int i = 0; i < 7; ++i) {
        // Each rock asks for the shore at its own x, then shifts by -4, -1 or 2 in turn, so some
        // stand in the water and some on land.
        const float x = 7.0f + 5.0f * i, z = ShoreAt(x) + (i % 3 - 1) * 3.0f - 1.0f;
        // The remainder runs 0, 2, 4, 1, 3, 0, 2, giving sizes from 2.5 to 4.9 in no visible
        // order.
        const float size = 2.5f + 0.6f * (i * 7 % 5);
        rocks.push_back(&Add("Rock", MakeRock(20 + i), Standard(&rockTexture, 0.25f),
                             terrain.PointAt(x, z) - vec3(0, 0.15f * size, 0), {0, 47.0f * i, 0},
                             vec3(size)));
    }
    auto leaves = std::make_shared<lumo::gfx::Material>(lumo::gfx::Shader::Find("Foliage"));
    leaves->SetTexture("_MainTex", leafTexture);
    std::vector<lumo::MeshRenderer*> trees;
    for (int i = 0; i < 6; ++i) {
        const float x = -24.0f + 9.0f * i, z = shore + 28.0f + 5.0f * (i % 2);
        trees.push_back(&Add("Tree", MakeTree(40 + i), Standard(nullptr, 0.1f),
                             terrain.PointAt(x, z) - vec3(0, 0.2f, 0), {0, 30.0f * i, 0}));
        // Goes after the material that Add set, so the order matters. All six trees share this one
        // leaves material.
        trees.back()->sharedMaterials.push_back(leaves);
    }

    lumo::GameObject& eye = world.ActiveScene().CreateObject("Camera");
    eye.GetTransform().SetPosition({-16, 6, shore - 32});
    eye.GetTransform().LookAt({2, 3, shore + 6});
    camera = &eye.AddComponent<lumo::Camera>();
    camera->targetTexture = &target;
    camera->clearFlags = lumo::CameraClearFlags::Skybox;
    camera->farClipPlane = 800.0f;
    camera->sky.zenithColor = {0.16f, 0.22f, 0.42f, 1.0f};
    camera->sky.horizonColor = HORIZON;
    camera->sky.groundColor = {0.25f, 0.22f, 0.22f, 1.0f};
    world.RunFrames(3);  // the water animator sets the waves' time

    // No frames run between this picture and those in the loop below, so the waves stand still and
    // only the hidden props can differ.
    const std::vector<glm::u8vec4> coast = Render();
    lumo::gfx::WritePng(
        lumo::test::TestPicture("content.png"),
        std::span(reinterpret_cast<const std::uint8_t*>(coast.data()), coast.size() * 4), WIDTH,
        HEIGHT);
    const glm::u8vec4 top = coast[static_cast<std::size_t>(HEIGHT - 2) * WIDTH + WIDTH / 2];
    EXPECT_GT(top.r, top.g) << "the dusk sky's glow at the top";
    const glm::u8vec4 sea = coast[4 * WIDTH + WIDTH / 2];
    EXPECT_GT(sea.b, sea.r) << "water at the bottom";
    // The channels widen to int before they are added, so the sums cannot wrap at 255.
    EXPECT_LT(sea.r + sea.g + sea.b, top.r + top.g + top.b + 200);

    struct Group {
        const char* name;
        std::vector<lumo::MeshRenderer*> renderers;
        // More than this many of the 518,400 pixels must change when the group is hidden.
        int minPixels;
    };
    const Group groups[] = {
        {"pier", pier, 6000}, {"huts", huts, 1500}, {"rocks", rocks, 1500}, {"trees", trees, 4000}};
    for (const Group& group : groups) {
        for (lumo::MeshRenderer* renderer : group.renderers) renderer->SetEnabled(false);
        EXPECT_GT(Differing(coast, Render()), group.minPixels) << group.name;
        // Shown again before the next group is hidden, so each group is measured alone against the
        // full coast.
        for (lumo::MeshRenderer* renderer : group.renderers) renderer->SetEnabled(true);
    }
    EXPECT_GT(rockTexture.MipCount(), 1);

    // The animator moves the waves on as the scene's time goes on.
    world.RunFrames(10);
    // More than 51,840 pixels, a tenth of the picture, must have changed.
    EXPECT_GT(Differing(coast, Render()), WIDTH * HEIGHT / 10) << "the waves stand still";
}

}  // namespace
}  // namespace scenes::content
