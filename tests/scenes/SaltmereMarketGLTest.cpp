#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include <glm/ext/vector_uint4_sized.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "behaviours/LocalShadowProbe.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quality.h"
#include "engine/gfx/Png.h"
#include "engine/gfx/Readback.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/gfx/Material.h"
#include "engine/render/RenderSettings.h"
#include "run/SceneSettings.h"
#include "scenes/content/MarketHall.h"
#include "support/CubeSampling.h"
#include "support/GLFixture.h"
#include "support/SceneLoad.h"
#include "support/TestEngine.h"
#include "support/TestPictures.h"

namespace {

using glm::vec3;

constexpr int SIZE = 512;

// Saltmere loaded through its steps, and the market hall's probe, its box and its arcade's
// measures: the middle one of its odd number of arches stands at the hall's middle.
class SaltmereMarketGLTest : public lumo::test::GLFixture {
protected:
    SaltmereMarketGLTest() {
        lumo::test::LoadChainScene(world, Kestrum::Benchmark::SceneSettings::SCENE_SALTMERE,
                                   Kestrum::Benchmark::SceneSettings::QUALITY_SALTMERE);
        probeObject = lumo::GameObject::Find("Market Hall Shadows");
        probe = probeObject->GetComponent<LocalShadowProbe>();
        sun = lumo::GameObject::Find("Sun")->GetComponent<lumo::Light>();
        const scenes::content::MarketHallDesc desc;
        const float inner = desc.length - 2 * desc.wallThickness;
        pitch = (inner - desc.pierWidth) / static_cast<float>(desc.bays);
        lumo::GameObject& eye = world.ActiveScene().CreateObject("Hall View");
        eye.SetActive(false);  // rendered by the tests alone
        camera = &eye.AddComponent<lumo::Camera>();
        camera->fieldOfView = 70.0f;
    }
    ~SaltmereMarketGLTest() override {
        lumo::QualitySettings::ResetForTests();
        lumo::RenderSettings::ambientLight = glm::vec3(0.2f);
    }

    vec3 Middle() const { return 0.5f * (probe->boundingBoxMin + probe->boundingBoxMax); }
    vec3 TowardsSun() const { return -(sun->GetTransform().Rotation() * vec3(0, 0, 1)); }
    // The point of the floor whose ray to the sun passes `through` (on the sea side's inner
    // face, `height` above the floor).
    vec3 FloorBehind(float x, float height) const {
        const vec3 through(x, probe->boundingBoxMin.y + height, probe->boundingBoxMin.z);
        const vec3 l = TowardsSun();
        return through - l * (height / l.y);
    }

    // The view from `eye` towards `target`, and the picture it renders (written under the build
    // tree).
    void Look(vec3 eye, vec3 target) {
        camera->GetTransform().SetPosition(eye);
        camera->GetTransform().SetRotation(
            glm::quatLookAtLH(glm::normalize(target - eye), vec3(0, 1, 0)));
    }
    std::vector<std::uint8_t> Render(const std::string& name) {
        camera->targetTexture = &picture;
        camera->Render();
        camera->targetTexture = nullptr;
        std::vector<std::uint8_t> pixels(SIZE * SIZE * 4);
        lumo::gfx::ReadPixels(picture, pixels);
        lumo::gfx::WritePng(lumo::test::TestPicture(name), pixels, SIZE, SIZE);
        return pixels;
    }
    // The mean of red, green and blue round a world point in the picture, over 5 x 5 pixels.
    int Brightness(const std::vector<std::uint8_t>& pixels, vec3 point) const {
        const glm::vec4 clip =
            camera->ProjectionMatrix() * camera->WorldToCameraMatrix() * glm::vec4(point, 1.0f);
        const glm::ivec2 pixel((glm::vec2(clip) / clip.w * 0.5f + 0.5f) * float(SIZE));
        if (clip.w <= 0 || pixel.x < 2 || pixel.y < 2 || pixel.x >= SIZE - 2 ||
            pixel.y >= SIZE - 2) {
            ADD_FAILURE() << "out of view: " << point.x << " " << point.y << " " << point.z;
            return 0;
        }
        int sum = 0;
        for (int y = -2; y <= 2; ++y)
            for (int x = -2; x <= 2; ++x) {
                const std::size_t i =
                    (static_cast<std::size_t>(pixel.y + y) * SIZE + pixel.x + x) * 4;
                sum += pixels[i] + pixels[i + 1] + pixels[i + 2];
            }
        return sum / 75;
    }

    lumo::test::TestEngine world;
    lumo::GameObject* probeObject = nullptr;
    LocalShadowProbe* probe = nullptr;
    lumo::Light* sun = nullptr;
    float pitch = 0.0f;  // from one arch to the next
    lumo::Camera* camera = nullptr;  // in the loaded scene: the load replaces the first one
    lumo::gfx::RenderTarget picture{
        {.width = SIZE, .height = SIZE, .depthBits = 24, .name = "market hall view"}};
};

TEST_F(SaltmereMarketGLTest, TheShadowCubeIsOpenThroughTheArchesAndClosedAtTheWalls) {
    ASSERT_NE(probe, nullptr);
    ASSERT_NE(probe->localShadowCubemap, nullptr);
    EXPECT_GT(probe->localShadowCubemap->MipCount(), 5);
    const vec3 eye = probeObject->GetTransform().Position();
    const vec3 min = probe->boundingBoxMin, max = probe->boundingBoxMax;
    // Points on the inside faces of the walls, `height` above the floor.
    const auto sea = [&](float dx, float height) {
        return glm::normalize(vec3(Middle().x + dx, min.y + height, min.z) - eye);
    };
    const std::vector<vec3> directions = {
        sea(0.0f, 1.2f),                                                      // the middle arch
        glm::normalize(vec3(Middle().x + pitch, min.y + 1.2f, max.z) - eye),  // one to the town
        sea(0.5f * pitch, 1.2f),                                              // a pier
        sea(0.0f, 4.4f),                                              // the wall over the arch
        glm::normalize(vec3(max.x, min.y + 1.2f, Middle().z) - eye),  // an end wall
        vec3(0, 1, 0),                                                // the roof
    };
    const std::vector<glm::u8vec4> alpha =
        lumo::test::SampleCube(*probe->localShadowCubemap, directions);
    const int expected[] = {255, 255, 0, 0, 0, 0};
    for (std::size_t i = 0; i < directions.size(); ++i) EXPECT_EQ(alpha[i].a, expected[i]) << i;
}

// Without the sun's shadow maps, only the cube shades the hall: the floor is sunlit where the
// sun comes in through the middle arch and dark where a pier or the wall over the arches
// stands in its way. The picture looks down on the floor with the shadow maps on, as the scene
// draws it.
TEST_F(SaltmereMarketGLTest, TheFloorIsSunlitThroughTheArchesAndShadedBehindTheWalls) {
    const vec3 middle = Middle();
    const vec3 throughArch = FloorBehind(middle.x, 1.2f);
    const vec3 behindPier = FloorBehind(middle.x + 0.5f * pitch, 1.2f);
    const vec3 behindWall = FloorBehind(middle.x, 4.4f);
    // From under the roof on the town side, down onto the strip of floor they lie on.
    const vec3 strip = 0.5f * (throughArch + behindWall);
    Look(vec3(strip.x - 1.0f, probe->boundingBoxMax.y - 0.6f, probe->boundingBoxMax.z - 0.8f),
         strip);
    Render("market_hall_floor.png");
    sun->shadows = lumo::LightShadows::None;
    const std::vector<std::uint8_t> pixels = Render("market_hall_floor_cube_only.png");
    const int arch = Brightness(pixels, throughArch);
    EXPECT_GT(arch, 2 * Brightness(pixels, behindPier))
        << "the sun patch of the middle arch, the shadow of a pier";
    EXPECT_GT(arch, 2 * Brightness(pixels, behindWall)) << "and of the wall over the arches";
}

// The walls' outer faces lie outside the probe's box, and the cube leaves their sun alone.
TEST_F(SaltmereMarketGLTest, TheWallsOutsideKeepTheirSun) {
    sun->shadows = lumo::LightShadows::None;
    // Over the middle arch: from there the ray to the sun would meet the wall's inner face.
    const vec3 wall(Middle().x, probe->boundingBoxMin.y + 4.5f,
                    probe->boundingBoxMin.z - scenes::content::MarketHallDesc{}.wallThickness);
    Look(wall + vec3(-3, -2, -10), wall);
    lumo::gfx::Material& walls = *lumo::GameObject::Find("Market Hall Walls")
                                      ->GetComponent<lumo::MeshRenderer>()
                                      ->SharedMaterial();
    ASSERT_TRUE(walls.IsKeywordEnabled("LOCAL_SHADOW"));
    const int shadowed = Brightness(Render("market_hall_outside.png"), wall);
    walls.DisableKeyword("LOCAL_SHADOW");
    const int plain = Brightness(Render("market_hall_outside_plain.png"), wall);
    walls.EnableKeyword("LOCAL_SHADOW");
    EXPECT_GT(plain, 100) << "sunlit";
    EXPECT_NEAR(shadowed, plain, 3);
}

}  // namespace
