#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Quality.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshData.h"
#include "engine/gfx/Png.h"
#include "engine/gfx/Readback.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Shader.h"
#include "engine/gfx/Texture.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "scenes/content/Textures.h"
#include "support/GLFixture.h"
#include "support/TestEngine.h"
#include "support/TestPictures.h"

namespace scenes::content {
namespace {

using glm::vec3;

constexpr int SIZE = 128;

// A unit card of the Foliage shader whose picture is clear on its left half (u < 0.5) and solid
// white on its right, over a white floor at y = 0, under a sun; the camera's background red.
class FoliageGLTest : public lumo::test::GLFixture {
protected:
    void SetUp() override {
        GLFixture::SetUp();
        target = std::make_unique<lumo::gfx::RenderTarget>(lumo::gfx::RenderTargetDesc{
            .width = SIZE, .height = SIZE, .depthBits = 24, .name = "foliage"});
        Image half{64, 64, std::vector<std::uint8_t>(64 * 64 * 4, 255)};
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 32; ++x) half.rgba[(y * 64 + x) * 4 + 3] = 0;
        picture = std::make_unique<lumo::gfx::Texture>(MakeTexture(half, "half card"));
        auto leaves = std::make_shared<lumo::gfx::Material>(lumo::gfx::Shader::Find("Foliage"));
        leaves->SetTexture("_MainTex", *picture);
        card = &Add("Card", lumo::gfx::MakeQuad(), leaves);
        auto white = std::make_shared<lumo::gfx::Material>(lumo::gfx::Shader::Find("Standard"));
        white->SetFloat("_Glossiness", 0.0f);
        Add("Floor", lumo::gfx::MakeCube(), white)
            .GetGameObject()
            .GetTransform()
            .SetLocalScale({20, 0.1f, 20});
        card->GetGameObject().GetTransform().SetPosition({0, 2, 0});
        lumo::GameObject& eye = world.ActiveScene().CreateObject("Eye");
        camera = &eye.AddComponent<lumo::Camera>();
        camera->targetTexture = target.get();
        camera->backgroundColor = {1, 0, 0, 1};
        camera->farClipPlane = 100.0f;
        lumo::GameObject& sun = world.ActiveScene().CreateObject("Sun");
        sun.GetTransform().SetEulerAngles({45, 0, 0});  // shining down along +z
        sun.AddComponent<lumo::Light>().shadows = lumo::LightShadows::Hard;
        lumo::QualitySettings::SetLevels(
            {{"shadows", {.shadowResolution = 1024, .shadowDistance = 40.0f}}});
    }
    void TearDown() override {
        lumo::QualitySettings::ResetForTests();
        GLFixture::TearDown();
    }

    lumo::MeshRenderer& Add(const char* name, const lumo::gfx::MeshData& data,
                            std::shared_ptr<lumo::gfx::Material> material) {
        auto& renderer = world.ActiveScene().CreateObject(name).AddComponent<lumo::MeshRenderer>();
        renderer.mesh = std::make_shared<lumo::gfx::Mesh>(data, name);
        renderer.SetSharedMaterial(std::move(material));
        return renderer;
    }

    void Render(const std::string& name, vec3 eye, vec3 euler) {
        camera->GetTransform().SetPosition(eye);
        camera->GetTransform().SetEulerAngles(euler);
        camera->Render();
        pixels.resize(SIZE * SIZE * 4);
        lumo::gfx::ReadPixels(*target, pixels);
        lumo::gfx::WritePng(lumo::test::TestPicture("foliage_" + name + ".png"), pixels, SIZE,
                            SIZE);
    }

    // The pixel a world point lands on in the last render.
    const std::uint8_t* PixelAt(vec3 point) const {
        const glm::vec4 clip =
            camera->ProjectionMatrix() * camera->WorldToCameraMatrix() * glm::vec4(point, 1.0f);
        const int x = static_cast<int>((clip.x / clip.w * 0.5f + 0.5f) * SIZE);
        const int y = static_cast<int>((clip.y / clip.w * 0.5f + 0.5f) * SIZE);
        return &pixels[(static_cast<std::size_t>(y) * SIZE + x) * 4];
    }
    // A point of the card's clear (u = 0.25) or solid (u = 0.75) half.
    vec3 CardPoint(bool solid) const {
        return card->GetGameObject().GetTransform().TransformPoint({solid ? 0.25f : -0.25f, 0, 0});
    }

    lumo::test::TestEngine world;
    std::unique_ptr<lumo::gfx::RenderTarget> target;
    std::unique_ptr<lumo::gfx::Texture> picture;
    lumo::MeshRenderer* card = nullptr;
    lumo::Camera* camera = nullptr;
    std::vector<std::uint8_t> pixels;
};

// Seen from in front and from behind, the card's clear half shows what is behind it and its
// solid half is drawn: cut out, and not culled from either side.
TEST_F(FoliageGLTest, ACardIsCutOutFromBothSides) {
    card->GetGameObject().GetTransform().SetPosition({0, 8, 0});  // its shadow out of the way
    struct Side {
        const char* name;
        vec3 eye, euler;
    };
    for (const Side& side : {Side{"front", {0, 8, 3}, {0, 180, 0}}, Side{"back", {0, 8, -3}, {}}}) {
        Render(side.name, side.eye, side.euler);
        const std::uint8_t* clear = PixelAt(CardPoint(false));
        const std::uint8_t* solid = PixelAt(CardPoint(true));
        EXPECT_GT(clear[0], 200) << side.name;
        EXPECT_LT(clear[1], 30) << side.name << ": the background shows through";
        EXPECT_GT(solid[1], 40) << side.name << ": the card is drawn";
    }
}

// Lying flat above the floor, the card's shadow has the same hole: the floor under its clear
// half stays lit, under its solid half it is dark.
TEST_F(FoliageGLTest, ItsShadowHasTheCardsHoles) {
    card->GetGameObject().GetTransform().SetEulerAngles({90, 0, 0});
    Render("shadow", {0, 6, -6}, {45, 0, 0});
    // The sun, 45 degrees up along +z, casts the card at height 2 two units further on.
    const std::uint8_t* underClear = PixelAt(CardPoint(false) + vec3(0, -2, 2) + vec3(0, 0.05f, 0));
    const std::uint8_t* underSolid = PixelAt(CardPoint(true) + vec3(0, -2, 2) + vec3(0, 0.05f, 0));
    EXPECT_GT(underClear[1], underSolid[1] + 60);
}

}  // namespace
}  // namespace scenes::content
