#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <glm/ext/vector_uint4_sized.hpp>
#include <glm/gtc/quaternion.hpp>

#include "behaviours/AdjustTesValue.h"
#include "behaviours/GPURipple.h"
#include "behaviours/MobileDOF.h"
#include "behaviours/TimeOfDay.h"
#include "engine/anim/CameraPath.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quality.h"
#include "engine/core/Time.h"
#include "engine/gfx/Fence.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/Png.h"
#include "engine/gfx/Readback.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Shader.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ReflectionProbe.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/effects/Antialiasing.h"
#include "engine/render/effects/GlobalFog.h"
#include "engine/render/effects/ScreenSpaceAmbientOcclusion.h"
#include "run/SceneSettings.h"
#include "scene_benchmark/GameController.h"
#include "scenes/SaltmereParts.h"
#include "support/GLFixture.h"
#include "support/SceneLoad.h"
#include "support/MeasuredShares.h"
#include "support/PictureFaults.h"
#include "support/TestEngine.h"
#include "support/TestPictures.h"

namespace {

using Kestrum::Benchmark::GameController;
using Step = GameController::TestingStep;

constexpr int WIDTH = GameController::OFF_SCREEN_WIDTH;
constexpr int HEIGHT = GameController::OFF_SCREEN_HEIGHT;

// The harbour scene loaded through its steps at its quality level, as its loading scene
// leaves it, on an engine clock of 20 ms frames that the controller's stopwatch follows too.
class SaltmereSceneGLTest : public lumo::test::GLFixture {
protected:
    SaltmereSceneGLTest() {
        lumo::Clocks::SetMonotonicSource(
            [] { return static_cast<int64_t>(lumo::Time::FrameCount()) * 20'000'000; });
        // Then the controller's start step.
        const lumo::test::SceneLoad load = lumo::test::LoadChainScene(
            world, Kestrum::Benchmark::SceneSettings::SCENE_SALTMERE,
            Kestrum::Benchmark::SceneSettings::QUALITY_SALTMERE);
        progress = load.progress;
        loadMilliseconds = load.milliseconds;
        camera = lumo::Camera::Main();
        controllerObject = lumo::GameObject::Find("GameController");
    }
    ~SaltmereSceneGLTest() override {
        lumo::Clocks::ResetToReal();
        lumo::QualitySettings::ResetForTests();
        lumo::RenderSettings::ambientLight = glm::vec3(0.2f);
    }

    GameController& Controller() const { return *controllerObject->GetComponent<GameController>(); }
    lumo::CameraPath& Flight() const { return *camera->GetComponent<lumo::CameraPath>(); }

    // Callers check for themselves whether a renderer is active and enabled.
    std::vector<lumo::MeshRenderer*> Renderers() const {
        std::vector<lumo::MeshRenderer*> renderers;
        world.engine->Scenes().ActiveScene()->FindObjectsOfType(renderers, false);
        return renderers;
    }

    // The main camera at `seconds` of its flight, rendered into `target`.
    std::vector<glm::u8vec4> RenderFlightAt(float seconds, lumo::gfx::RenderTarget& target) {
        camera->GetTransform().SetPosition(Flight().PositionAt(seconds));
        camera->GetTransform().SetRotation(Flight().RotationAt(seconds));
        return Render(*camera, target);
    }
    static std::vector<glm::u8vec4> Render(lumo::Camera& view, lumo::gfx::RenderTarget& target) {
        view.targetTexture = &target;
        view.Render();
        view.targetTexture = nullptr;
        std::vector<glm::u8vec4> pixels(static_cast<std::size_t>(WIDTH) * HEIGHT);
        lumo::gfx::ReadPixels(
            target, std::span(reinterpret_cast<std::uint8_t*>(pixels.data()), pixels.size() * 4));
        return pixels;
    }
    // Under the build tree.
    static void Write(const std::string& fileName, const std::vector<glm::u8vec4>& pixels) {
        lumo::gfx::WritePng(
            lumo::test::TestPicture(fileName),
            std::span(reinterpret_cast<const std::uint8_t*>(pixels.data()), pixels.size() * 4),
            WIDTH, HEIGHT);
    }

    lumo::test::TestEngine world;
    std::vector<float> progress;  // of the load, after each frame
    double loadMilliseconds = 0.0;
    // Both pointers refer to objects the scene owns and are looked up once the load has finished.
    lumo::Camera* camera = nullptr;
    lumo::GameObject* controllerObject = nullptr;
};

// False both when the camera lacks the effect and when the effect is there but switched off.
template <typename Effect>
bool Active(const lumo::Camera& camera) {
    const Effect* effect = camera.GetComponent<Effect>();
    return effect && effect->IsActiveAndEnabled();
}

// The load moves the bar over several frames; the scene has the cameras, the effects the score
// examines, a shadow-casting sun and the controller wired to a camera for the off-screen phase
// that draws nothing.
TEST_F(SaltmereSceneGLTest, BuildsOverItsLoadStepsWithWhatTheMeasurementNeeds) {
    ASSERT_GE(progress.size(), 5u);
    for (std::size_t i = 1; i + 1 < progress.size(); ++i)
        EXPECT_GT(progress[i], progress[i - 1]) << "step " << i;
    EXPECT_EQ(world.engine->Scenes().ActiveSceneName(), "Saltmere");
    std::printf("Saltmere loads in %zu frames, %.0f ms\n", progress.size(), loadMilliseconds);
    for (const char* name : {"Terrain", "Water", "Quay", "Lighthouse", "Sun", "Main Camera",
                             "Screen Camera", "GameController"})
        EXPECT_NE(lumo::GameObject::Find(name), nullptr) << name;
    // The probe baked its cube in the scene's first frame, and the water reflects it.
    const lumo::GameObject* probeObject = lumo::GameObject::Find("Harbour Probe");
    ASSERT_NE(probeObject, nullptr);
    const lumo::gfx::Texture* cube = probeObject->GetComponent<lumo::ReflectionProbe>()->Texture();
    ASSERT_NE(cube, nullptr);
    const lumo::GameObject* water = lumo::GameObject::Find("Water");
    EXPECT_EQ(lumo::ReflectionProbe::Nearest(
                  water->GetComponent<lumo::MeshRenderer>()->WorldBounds().center),
              probeObject->GetComponent<lumo::ReflectionProbe>());

    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->GetGameObject().Name(), "Main Camera");
    EXPECT_TRUE(Active<lumo::GlobalFog>(*camera));
    EXPECT_TRUE(camera->GetComponent<lumo::GlobalFog>()->depthOfField);
    EXPECT_TRUE(Active<MobileDOF>(*camera));
    EXPECT_TRUE(Active<lumo::Antialiasing>(*camera));
    EXPECT_TRUE(Active<lumo::ScreenSpaceAmbientOcclusion>(*camera));

    const GameController& controller = Controller();
    ASSERT_NE(controller.offScreenCamera, nullptr);
    EXPECT_EQ(controller.offScreenCamera->GetGameObject().Name(), "Screen Camera");
    EXPECT_FALSE(controller.offScreenCamera->Enabled()) << "only in the off-screen phase";
    EXPECT_EQ(controller.offScreenCamera->cullingMask, 0u) << "the mosaic hides all it draws";
    for (const float factor :
         {controller.notSupportsFog, controller.notSupportsBloom, controller.notSupportsDOF,
          controller.notSupportsTess, controller.notSupportsAA, controller.notSupportsSSAO,
          controller.notSupportsShadows, controller.notSupportsSunShafts}) {
        EXPECT_GT(factor, 0.0f);
        EXPECT_LE(factor, 1.0f);
    }

    const lumo::Light* sun = lumo::GameObject::Find("Sun")->GetComponent<lumo::Light>();
    EXPECT_EQ(sun->type, lumo::LightType::Directional);
    EXPECT_NE(sun->shadows, lumo::LightShadows::None);
}

// A mobile game's load: triangles before culling, renderers in view along the flight. Writes
// the main camera's view at four times of its flight under the build tree, and prints
// the time of a 1920x1080 render with its effects.
TEST_F(SaltmereSceneGLTest, LoadsTheGpuLikeAMobileGameScene) {
    long triangles = 0;
    for (const lumo::MeshRenderer* renderer : Renderers())
        if (renderer->IsActiveAndEnabled() && renderer->mesh)
            triangles += renderer->mesh->IndexCount() / 3;
    EXPECT_GE(triangles, 300'000);

    lumo::gfx::RenderTarget target(
        {.width = WIDTH, .height = HEIGHT, .depthBits = 24, .name = "saltmere view"});
    RenderFlightAt(0.0f, target);  // the first render makes the shadow maps and effect targets
    int fewestInView = 1 << 30;
    // Along the whole flight.
    for (const float share : {0.0f, 0.32f, 0.64f, 0.95f}) {
        const float seconds = share * Flight().duration;
        const auto start = std::chrono::steady_clock::now();
        const std::vector<glm::u8vec4> view = RenderFlightAt(seconds, target);
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        Write("saltmere_" + std::to_string(static_cast<int>(seconds)) + "s.png", view);
        const lumo::gfx::Frustum frustum = camera->CalculateFrustum();
        int inView = 0;
        for (const lumo::MeshRenderer* renderer : Renderers())
            inView += renderer->IsActiveAndEnabled() && frustum.Intersects(renderer->WorldBounds());
        fewestInView = std::min(fewestInView, inView);
        std::printf("Saltmere at %.0f s: %d renderers in view, %.1f ms for the 1920x1080 render\n",
                    seconds, inView, ms);
        // Clouds may cross the top; the sky between them is blue.
        int blue = 0;
        for (int x = 0; x < WIDTH; x += 8) {
            const glm::u8vec4 sky = view[static_cast<std::size_t>(HEIGHT - 4) * WIDTH + x];
            blue += sky.b > sky.r;
        }
        EXPECT_GT(blue, WIDTH / 8 / 2) << "blue sky at the top at " << seconds << " s";
    }
    std::printf("Saltmere: %ld triangles in enabled renderers\n", triangles);
    EXPECT_GE(fewestInView, 200);
}

// Every house reaches below the ground at all its corners however the slope runs under it:
// none floats.
TEST_F(SaltmereSceneGLTest, EveryHouseStandsInTheGround) {
    const scenes::saltmere::Kit kit;
    int houses = 0;
    for (const lumo::MeshRenderer* renderer : Renderers()) {
        if (renderer->GetGameObject().Name() != "House") continue;
        ++houses;
        const lumo::gfx::Bounds box = renderer->WorldBounds();
        for (const float x : {box.Min().x, box.Max().x})
            for (const float z : {box.Min().z, box.Max().z})
                EXPECT_LT(box.Min().y, kit.terrain.HeightAt(x, z))
                    << "the house at " << box.center.x;
    }
    EXPECT_GT(houses, 50);
}

// Along the flight (the town from the water, the quay and its lamps past a pier, along the
// quay, by the lighthouse): no value in the pictures the effects read is other than finite,
// and no pixel of what they make is left black by one.
TEST_F(SaltmereSceneGLTest, TheFlightsPicturesHoldOnlyFiniteValues) {
    lumo::gfx::RenderTarget target(
        {.width = WIDTH / 2, .height = HEIGHT / 2, .depthBits = 24, .name = "saltmere flight"});
    for (const float seconds : {8.25f, 12.5f, 18.25f, 23.5f}) {
        camera->GetTransform().SetPosition(Flight().PositionAt(seconds));
        camera->GetTransform().SetRotation(Flight().RotationAt(seconds));
        const lumo::test::PictureFaults faults = lumo::test::RenderAndLookForFaults(
            *camera, target, "saltmere_flight_" + std::to_string(std::lround(seconds * 100)));
        EXPECT_EQ(faults.nonFinite, 0) << seconds << " s, first read by " << faults.firstReader;
        EXPECT_EQ(faults.loneBlack, 0) << seconds << " s";
    }
}

// Each factor takes back what its feature costs of a tile here, as measured into the stored
// results files: the fog the fog pass without its timed focus blur, the tessellation and the
// shadows' look-ups inside the scene pass by runs posed without them.
TEST_F(SaltmereSceneGLTest, ItsScoreFactorsTakeBackTheMeasuredShares) {
    const GameController& controller = Controller();
    const lumo::test::MeasuredShares measured("Saltmere");
    measured.Expect("fog", controller.notSupportsFog, measured.OfPass("GlobalFog"));
    measured.Expect("depth of field", controller.notSupportsDOF, measured.OfPass("depth of field"));
    measured.Expect("ambient occlusion", controller.notSupportsSSAO,
                    measured.OfPass("ScreenSpaceAmbientOcclusion"));
    measured.Expect("antialiasing", controller.notSupportsAA, measured.OfPass("Antialiasing"));
    measured.Expect("tessellation", controller.notSupportsTess,
                    measured.SavedIn("no-tessellation"));
    measured.Expect("shadows", controller.notSupportsShadows, measured.SavedIn("no-shadows"));
}

// The flight ends the on-screen phase through the controller when its duration has gone by,
// here before the phase's 25 s of rendering: the controller's stopwatch reads the wall clock,
// made to give each frame 1 ms, so a slow machine's frames do not end the phase first.
TEST_F(SaltmereSceneGLTest, TheFlightsEndReachesTheController) {
    lumo::Clocks::SetWallTicksSource([] {
        return static_cast<int64_t>(lumo::Time::FrameCount()) *
               lumo::Clocks::TICKS_PER_MILLISECOND;
    });
    const double duration = Flight().duration;
    while (lumo::Time::TimeSinceSceneLoad() < duration - 0.2) {
        world.RunFrames(1);
        ASSERT_EQ(Controller().Step(), Step::OnScreenRendering)
            << "at " << lumo::Time::TimeSinceSceneLoad() << " s";
    }
    // Stops as the step changes, before the tiles start.
    for (int frame = 0; frame < 20 && Controller().Step() == Step::OnScreenRendering; ++frame)
        world.RunFrames(1);
    EXPECT_EQ(Controller().Step(), Step::OffScreenStarting);
}

// The off-screen phase's fixed eye looks from just above the water in the fairway at the
// harbour: water below, the town across the middle, sky above.
TEST_F(SaltmereSceneGLTest, TheOffScreenEyeSeesTheHarbourFromTheWater) {
    const glm::vec3 eye = GameController::SALTMERE_OFF_SCREEN_EYE;
    EXPECT_GT(eye.y, scenes::saltmere::WATER_LEVEL + 0.5f);
    camera->GetTransform().SetPosition(eye);
    camera->GetTransform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    lumo::gfx::RenderTarget target(
        {.width = WIDTH, .height = HEIGHT, .depthBits = 24, .name = "saltmere eye"});
    const std::vector<glm::u8vec4> view = Render(*camera, target);
    Write("saltmere_offscreen_eye.png", view);
    const auto at = [&](float x, float y) {
        return view[static_cast<std::size_t>(y * (HEIGHT - 1)) * WIDTH +
                    static_cast<std::size_t>(x * (WIDTH - 1))];
    };
    const glm::u8vec4 water = at(0.5f, 0.1f);
    EXPECT_GT(water.g, water.r) << "water at the bottom";
    EXPECT_GT(water.b, water.r) << "water at the bottom";
    const glm::u8vec4 sky = at(0.5f, 0.97f);
    EXPECT_GT(sky.r + sky.g + sky.b, 360) << "bright sky at the top";
    EXPECT_GT(sky.b, sky.r) << "blue sky at the top";
    // House fronts of many colours across the middle, not one surface.
    int lowest = 255, highest = 0;
    for (int i = 0; i < 64; ++i) {
        const int red = at(static_cast<float>(i) / 63.0f, 0.6f).r;
        lowest = std::min(lowest, red);
        highest = std::max(highest, red);
    }
    EXPECT_GT(highest - lowest, 60) << "the town across the middle";
}

// The time of day starts at the scene's own time and applies it again after its delay without a
// jump: the measured flight never runs faster and its sun stands still, low in the south-west,
// with the evening haze as the fog's colour and the harbour probe on that time's cube.
TEST_F(SaltmereSceneGLTest, TheFirstTenSecondsKeepTheTimeOfDayWhereItIs) {
    const lumo::GameObject* sampler = lumo::GameObject::Find("Sky Sampler");
    ASSERT_NE(sampler, nullptr);
    const TimeOfDay& time = *sampler->GetComponent<TimeOfDay>();
    ASSERT_EQ(time.reflectionCubeMaps.size(), 5u);
    const lumo::ReflectionProbe& probe =
        *lumo::GameObject::Find("Harbour Probe")->GetComponent<lumo::ReflectionProbe>();
    EXPECT_EQ(probe.customBakedTexture, time.reflectionCubeMaps[3]) << "5/6 of the range";
    const lumo::Transform& sun = lumo::GameObject::Find("Sun")->GetTransform();
    const glm::vec3 light = sun.Forward();
    EXPECT_NEAR(std::asin(-light.y), glm::radians(30.0f), 1e-3f) << "the sun 30 degrees high";
    EXPECT_GT(light.x, 0.0f) << "from the west";
    EXPECT_GT(light.z, 0.0f) << "over the sea";
    const glm::vec4 haze = lumo::RenderSettings::fogColor;
    EXPECT_GT(haze.r, haze.b) << "a warm evening haze";
    EXPECT_GT(haze.r + haze.g + haze.b, 1.2f);
    while (lumo::Time::TimeSinceSceneLoad() < 10.0) {
        world.RunFrames(1);
        ASSERT_NEAR(lumo::Time::TimeScale(), 1.0f, 1e-5f)
            << "at " << lumo::Time::TimeSinceSceneLoad() << " s";
        ASSERT_GT(glm::dot(sun.Forward(), light), 0.999999f)
            << "at " << lumo::Time::TimeSinceSceneLoad() << " s";
    }
    EXPECT_FLOAT_EQ(time.currentTime, scenes::saltmere::TIME_OF_DAY);
    EXPECT_EQ(lumo::RenderSettings::fogColor, haze);
}

// A slider across the time of day moves the sun from its rise over the hills to its setting
// over the sea, and the sky, the clouds and the light's colour with it. Writes the harbour at
// each under the build tree.
TEST_F(SaltmereSceneGLTest, TheTimeOfDayRunsFromDawnToDusk) {
    lumo::GameObject& sampler = *lumo::GameObject::Find("Sky Sampler");
    const lumo::Light& sun = *lumo::GameObject::Find("Sun")->GetComponent<lumo::Light>();
    lumo::gfx::RenderTarget target(
        {.width = WIDTH, .height = HEIGHT, .depthBits = 24, .name = "saltmere time of day"});
    struct Moment {
        const char* name;
        float slider;
        glm::vec3 light;  // where it travels
        glm::vec3 color;
        glm::u8vec4 sky;  // above the town
    };
    std::vector<Moment> moments{{"dawn", 0.0f}, {"midday", 0.5f}, {"dusk", 1.0f}};
    // Past the start's second application, which takes the time as a slider's place.
    while (lumo::Time::TimeSinceSceneLoad() < 5.5) world.RunFrames(1);
    for (Moment& moment : moments) {
        sampler.SendMessage("UpdateFromSlider", moment.slider);
        world.RunFrames(2);
        moment.light = sun.GetTransform().Forward();
        moment.color = sun.color;
        const std::vector<glm::u8vec4> view = RenderFlightAt(10.0f, target);
        Write(std::string("saltmere_") + moment.name + ".png", view);
        moment.sky = view[static_cast<std::size_t>(HEIGHT * 9 / 10) * WIDTH + WIDTH / 2];
    }
    const Moment &dawn = moments[0], &midday = moments[1], &dusk = moments[2];
    EXPECT_NEAR(dawn.light.y, 0.0f, 1e-3f) << "on the horizon";
    EXPECT_NEAR(dusk.light.y, 0.0f, 1e-3f) << "on the horizon";
    EXPECT_LT(glm::dot(dawn.light, dusk.light), -0.99f) << "rising and setting on opposite sides";
    EXPECT_LT(midday.light.y, -0.9f) << "high";
    EXPECT_LT(dusk.color.g, midday.color.g * 0.6f) << "a red sun low down";
    EXPECT_LT(dawn.color.g, midday.color.g * 0.7f);
    EXPECT_GT(midday.sky.b, dusk.sky.b) << "a deeper blue by day";
}

// Rain rings the water between the piers: the simulation's heights move and the patch has a
// material of its own (so a device without compute tints only it). The live probe over the
// middle pier serves the boats there once its first render is through; the water keeps to the
// harbour's probe.
TEST_F(SaltmereSceneGLTest, RainRipplesTheWaterByTheQuay) {
    lumo::GameObject* patch = lumo::GameObject::Find("Rippled Water");
    ASSERT_NE(patch, nullptr);
    const GPURipple& ripple = *patch->GetComponent<GPURipple>();
    ASSERT_TRUE(ripple.IsActiveAndEnabled());
    lumo::MeshRenderer& surface = *patch->GetComponent<lumo::MeshRenderer>();
    EXPECT_NE(surface.SharedMaterial(),
              lumo::GameObject::Find("Water")->GetComponent<lumo::MeshRenderer>()->SharedMaterial());
    world.RunFrames(60);
    const lumo::gfx::RenderTarget& state = *ripple.rippleTexture1;
    std::vector<float> texels(static_cast<std::size_t>(state.Width()) * state.Height() * 4);
    lumo::gfx::ReadPixelsFloat(state, texels);
    int moving = 0;
    for (std::size_t i = 0; i < texels.size(); i += 4) moving += std::abs(texels[i]) > 0.02f;
    EXPECT_GT(moving, 200) << "of " << texels.size() / 4 << " cells";
    EXPECT_EQ(lumo::ReflectionProbe::Nearest(surface.WorldBounds().center),
              lumo::GameObject::Find("Harbour Probe")->GetComponent<lumo::ReflectionProbe>());
    const lumo::ReflectionProbe& pier =
        *lumo::GameObject::Find("Pier Probe")->GetComponent<lumo::ReflectionProbe>();
    ASSERT_NE(pier.Texture(), nullptr);
    int served = 0;
    for (const lumo::MeshRenderer* renderer : Renderers())
        served += renderer->GetGameObject().Name() == "Boat" &&
                  lumo::ReflectionProbe::Nearest(renderer->WorldBounds().center) == &pier;
    EXPECT_GE(served, 4) << "boats along the middle pier";

    // Close over the water by the middle pier, under the build tree.
    lumo::gfx::RenderTarget target(
        {.width = WIDTH, .height = HEIGHT, .depthBits = 24, .name = "saltmere ripples"});
    const glm::vec3 middle = surface.WorldBounds().center;
    const glm::vec3 eye = middle + glm::vec3(0.0f, 7.0f, -28.0f);
    camera->GetTransform().SetPosition(eye);
    camera->GetTransform().LookAt(middle);
    Write("saltmere_ripples.png", Render(*camera, target));
}

// The quay's cobbles at the scene's beauty: tessellated eight times, raised up to 8 cm.
TEST_F(SaltmereSceneGLTest, TheQuayIsTessellatedAtTheScenesBeauty) {
    const AdjustTesValue& level =
        *lumo::GameObject::Find("Quay Tessellation")->GetComponent<AdjustTesValue>();
    ASSERT_EQ(level.materialsToUpdate.size(), 1u);
    const lumo::gfx::Material& cobbles = *level.materialsToUpdate[0];
    EXPECT_EQ(cobbles.GetFloat(lumo::gfx::Shader::PropertyToId("_Tess")), 8.0f);
    EXPECT_NEAR(cobbles.GetFloat(lumo::gfx::Shader::PropertyToId("_Displacement")), 0.08f, 1e-6f);
    int deck = 0;
    for (const lumo::MeshRenderer* renderer : Renderers())
        deck += renderer->SharedMaterial().get() == &cobbles;
    EXPECT_GE(deck, 10) << "the deck in pieces, culled apart";
}

}  // namespace
