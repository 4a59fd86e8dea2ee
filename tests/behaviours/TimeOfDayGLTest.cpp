#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "behaviours/TimeOfDay.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshData.h"
#include "engine/gfx/Png.h"
#include "engine/gfx/Readback.h"
#include "engine/gfx/ReadableTexture.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Shader.h"
#include "engine/gfx/Texture.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ReflectionProbe.h"
#include "engine/render/RenderSettings.h"
#include "support/GLFixture.h"
#include "support/TestEngine.h"
#include "support/TestPictures.h"
#include "support/WhiteShader.h"

namespace {

using lumo::Time;
using lumo::gfx::ReadableTexture;

// What the fog object was told last.
class FogMessageRecorder : public lumo::Behaviour {
    LUMO_BEHAVIOUR(FogMessageRecorder)
public:
    static void Describe(lumo::BehaviourType& type) {
        type.Message<&FogMessageRecorder::SetFogHeightDensityNormalized>(
                "SetFogHeightDensityNormalized")
            .Message<&FogMessageRecorder::SetFogEndDistanceNormalized>(
                "SetFogEndDistanceNormalized");
    }
    void SetFogHeightDensityNormalized(float value) { heightDensity = value; }
    void SetFogEndDistanceNormalized(float value) { endDistance = value; }

    float heightDensity = -1.0f;
    float endDistance = -1.0f;
};

constexpr int GRADIENT_WIDTH = 5;
constexpr int GRADIENT_HEIGHT = 3;
constexpr int CUBEMAP_COUNT = 5;
constexpr double FRAME_STEP = lumo::test::TestEngine::FRAME_STEP;

// Every column and row a colour of its own; repeating, so a column outside the texture would
// read the other end unless the behaviour keeps it inside.
ReadableTexture Gradient(std::string name, int channel) {
    std::vector<std::uint8_t> rgb(GRADIENT_WIDTH * GRADIENT_HEIGHT * 3);
    for (int y = 0; y < GRADIENT_HEIGHT; ++y)
        for (int x = 0; x < GRADIENT_WIDTH; ++x) {
            std::uint8_t* pixel = &rgb[(y * GRADIENT_WIDTH + x) * 3];
            pixel[channel] = static_cast<std::uint8_t>(10 + 50 * x);
            pixel[(channel + 1) % 3] = static_cast<std::uint8_t>(40 + 80 * y);
        }
    return ReadableTexture(GRADIENT_WIDTH, GRADIENT_HEIGHT, std::move(name), rgb,
                           lumo::gfx::WrapMode::Repeat);
}

class TimeOfDayGLTest : public lumo::test::GLFixture {
protected:
    static constexpr glm::vec3 SUN_START_ANGLES{10.0f, 40.0f, 0.0f};
    static constexpr glm::vec4 SKY_COLOR{0.2f, 0.4f, 0.6f, 1.0f};

    TimeOfDayGLTest() {
        lumo::Camera& camera = skyObject.AddComponent<lumo::Camera>();
        camera.targetTexture = &skyTarget;
        camera.backgroundColor = SKY_COLOR;
        camera.Render();  // the frame loop of this test engine renders nothing

        lumo::GameObject& sun = Scene().CreateObject("Sun");
        sun.GetTransform().SetEulerAngles(SUN_START_ANGLES);
        sunLight = &sun.AddComponent<lumo::Light>();

        lumo::MeshRenderer& clouds =
            Scene().CreateObject("Clouds").AddComponent<lumo::MeshRenderer>();
        clouds.SetSharedMaterial(std::make_shared<lumo::gfx::Material>(
            lumo::gfx::Shader::FromSource("White", lumo::test::WHITE_SHADER)));
        cloudMaterial = clouds.SharedMaterial().get();

        lumo::GameObject& fogObject = Scene().CreateObject("Global Fog");
        fog = &fogObject.AddComponent<FogMessageRecorder>();

        probe = &Scene().CreateObject("Harbour Probe").AddComponent<lumo::ReflectionProbe>();
        probe->mode = lumo::ReflectionProbeMode::Custom;
        probe->customBakedTexture = sceneCube.Handle();
        for (int i = 0; i < CUBEMAP_COUNT; ++i) {
            cubes.emplace_back(CubeDesc("time step " + std::to_string(i)));
            dayTime.reflectionCubeMaps.push_back(cubes.back().Handle());
        }

        dayTime.sunLight = sunLight;
        dayTime.sunColors = &sunColors;
        dayTime.clouds = &clouds;
        dayTime.cloudColors = &cloudColors;
        dayTime.reflectionProbe = probe;
        dayTime.GlobalFogGo = &fogObject;
        dayTime.startDelay = 1000.0f;  // the delayed second application stays out of the way
    }
    ~TimeOfDayGLTest() override { lumo::RenderSettings::fogColor = savedFogColor; }

    static lumo::gfx::TextureDesc CubeDesc(std::string name) {
        return {.width = 4,
                .height = 4,
                .dimension = lumo::gfx::TextureDimension::Cube,
                .name = std::move(name)};
    }
    lumo::Scene& Scene() { return world.ActiveScene(); }
    // The cube the probe shows: the scene's (-1) or one of the time steps'.
    int ProbeCube() const {
        for (int i = 0; i < CUBEMAP_COUNT; ++i)
            if (probe->customBakedTexture == cubes[i].Handle()) return i;
        return probe->customBakedTexture == sceneCube.Handle() ? -1 : -2;
    }
    int GradientColumnOf(const glm::vec4& color, const ReadableTexture& gradient) const {
        for (int x = 0; x < GRADIENT_WIDTH; ++x)
            if (gradient.GetPixel(x, GRADIENT_HEIGHT / 2) == color) return x;
        return -1;
    }
    glm::vec4 CloudTint() const {
        return cloudMaterial->GetVector(lumo::gfx::Shader::PropertyToId("_TintColor"));
    }
    float SunPitchAlignment(float pitch) const {
        const glm::quat expected =
            lumo::Transform::FromEulerDegrees({pitch, SUN_START_ANGLES.y, SUN_START_ANGLES.z});
        return std::abs(glm::dot(sunLight->GetTransform().Rotation(), expected));
    }

    lumo::test::TestEngine world;
    lumo::gfx::RenderTarget skyTarget{{.width = 4, .height = 4, .name = "sky sampler"}};
    lumo::GameObject& skyObject = Scene().CreateObject("Sky Sampler");
    TimeOfDay& dayTime = skyObject.AddComponent<TimeOfDay>();
    ReadableTexture sunColors = Gradient("sun colours", 0);
    ReadableTexture cloudColors = Gradient("cloud colours", 2);
    lumo::gfx::Texture sceneCube{CubeDesc("scene cube")};
    std::vector<lumo::gfx::Texture> cubes;
    lumo::Light* sunLight = nullptr;
    lumo::gfx::Material* cloudMaterial = nullptr;
    FogMessageRecorder* fog = nullptr;
    lumo::ReflectionProbe* probe = nullptr;
    glm::vec4 savedFogColor = lumo::RenderSettings::fogColor;
};

TEST_F(TimeOfDayGLTest, FogMessagesCarryTheDistanceFromNoon) {
    world.RunFrames(1);
    struct Case {
        float time;
        float heightDensity;
        float endDistance;
    };
    for (const Case& c : {Case{0.375f, 0.0000152587890625f, 0.5f}, Case{0.5f, 0.0f, 0.0f},
                          Case{0.25f, 1.0f, 1.0f}, Case{0.75f, 1.0f, 1.0f}}) {
        SCOPED_TRACE(c.time);
        dayTime.UpdateFromSlider((c.time - 0.25f) / 0.5f);
        EXPECT_EQ(fog->heightDensity, c.heightDensity);
        EXPECT_EQ(fog->endDistance, c.endDistance);
    }
}

// At 0.375 (a quarter of the range): the sun a quarter of the way up its arc, its colour and
// the clouds' from the gradients' second column of the middle row, the fog the colour the sky
// camera drew, the probe the second cube.
TEST_F(TimeOfDayGLTest, TheStartAppliesTheTimeToSunCloudsFogAndProbe) {
    dayTime.currentTime = 0.375f;
    world.RunFrames(1);
    EXPECT_GT(SunPitchAlignment(45.0f), 0.99999f);
    EXPECT_EQ(GradientColumnOf(glm::vec4(sunLight->color, 1.0f), sunColors), 1);
    EXPECT_EQ(GradientColumnOf(CloudTint(), cloudColors), 1);
    for (int channel = 0; channel < 4; ++channel)
        EXPECT_NEAR(lumo::RenderSettings::fogColor[channel], SKY_COLOR[channel], 1.0f / 255.0f);
    EXPECT_EQ(ProbeCube(), 1);
}

TEST_F(TimeOfDayGLTest, AStartTimeOutsideTheRangeIsClampedFirst) {
    dayTime.currentTime = 0.9f;
    world.RunFrames(1);
    EXPECT_EQ(dayTime.currentTime, 0.75f);
    EXPECT_GT(SunPitchAlignment(180.0f), 0.99999f);
    EXPECT_EQ(GradientColumnOf(glm::vec4(sunLight->color, 1.0f), sunColors), 4);
    EXPECT_EQ(ProbeCube(), 4);
}

// f x 4 lands half-way between two cubes at every other eighth of the range: the even one wins.
// The first application keeps the scene's cube, as index 0 is where the behaviour starts.
TEST_F(TimeOfDayGLTest, CubemapIndexRoundsHalfToEven) {
    world.RunFrames(1);
    EXPECT_EQ(ProbeCube(), -1);
    struct Case {
        float slider;
        int cube;
    };
    for (const Case& c : {Case{0.375f, 2}, Case{0.125f, 0}, Case{0.875f, 4}, Case{0.625f, 2}}) {
        dayTime.UpdateFromSlider(c.slider);
        EXPECT_EQ(ProbeCube(), c.cube) << "slider " << c.slider;
    }
}

TEST_F(TimeOfDayGLTest, SliderSetsTheTimeAndBigJumpsRaiseTheTimeScale) {
    world.RunFrames(1);
    struct Case {
        float slider;
        float scaleBefore;
        float time;
        float scale;
    };
    const Case cases[] = {
        {0.5001f, 1.0f, 0.50005f, 1.0f},    // 0.00005 of a day: 0.5, held at 1
        {0.5001f, 50.0f, 0.50005f, 50.0f},  // a small move keeps a raised scale
        {0.54f, 1.0f, 0.52f, 100.0f},       // 0.02 of a day: 200, held at 100
        {0.0f, 1.0f, 0.25f, 100.0f},       {1.0f, 1.0f, 0.75f, 100.0f},
        {-0.5f, 1.0f, 0.25f, 100.0f},      {1.5f, 1.0f, 0.75f, 100.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slider);
        dayTime.UpdateFromSlider(0.5f);
        Time::SetTimeScale(c.scaleBefore);
        dayTime.UpdateFromSlider(c.slider);
        EXPECT_FLOAT_EQ(dayTime.currentTime, c.time);
        EXPECT_FLOAT_EQ(Time::TimeScale(), c.scale);
    }
}

// Locked, frames neither move the time nor count as idle, but a raised time scale still decays;
// unlocking brings back the time from before the first lock.
TEST_F(TimeOfDayGLTest, LockPinsNoonUntilUnlock) {
    world.RunFrames(1);
    dayTime.UpdateFromSlider(0.2f);  // 0.35, a jump that sets the scale to 100
    dayTime.Lock();
    dayTime.Lock();
    EXPECT_EQ(dayTime.currentTime, 0.5f);
    EXPECT_GT(SunPitchAlignment(90.0f), 0.99999f);
    world.RunFrames(1);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 100.0f + (1.0f - 100.0f) * 0.08f);
    world.RunFrames(599);  // 12 s
    EXPECT_EQ(dayTime.currentTime, 0.5f);
    EXPECT_LT(Time::TimeScale(), 1.001f);

    dayTime.Unlock();
    EXPECT_FLOAT_EQ(dayTime.currentTime, 0.35f);
    EXPECT_GT(SunPitchAlignment(36.0f), 0.99999f);
    world.RunFrames(400);  // 8 s: with the locked 12 s counted as idle it would sweep by now
    EXPECT_FLOAT_EQ(dayTime.currentTime, 0.35f);

    dayTime.currentTime = 0.4f;
    dayTime.Unlock();
    EXPECT_EQ(dayTime.currentTime, 0.4f);
}

// Noon outside the range puts the position in it below 0 or above 1: the gradients and the cubes
// are read at their ends.
struct TimeRange {
    float earliest;
    float latest;
    int end;  // gradient column and cube
};

class TimeOfDayLockOutsideTheRangeGLTest : public TimeOfDayGLTest,
                                           public ::testing::WithParamInterface<TimeRange> {};

TEST_P(TimeOfDayLockOutsideTheRangeGLTest, ReadsTheEnds) {
    dayTime.earliestTime = GetParam().earliest;
    dayTime.latestTime = GetParam().latest;
    world.RunFrames(1);
    dayTime.UpdateFromSlider(0.5f);
    ASSERT_EQ(ProbeCube(), 2);
    dayTime.Lock();
    EXPECT_EQ(GradientColumnOf(glm::vec4(sunLight->color, 1.0f), sunColors), GetParam().end);
    EXPECT_EQ(GradientColumnOf(CloudTint(), cloudColors), GetParam().end);
    EXPECT_EQ(ProbeCube(), GetParam().end);
}

INSTANTIATE_TEST_SUITE_P(NoonBeforeAndAfter, TimeOfDayLockOutsideTheRangeGLTest,
                         ::testing::Values(TimeRange{0.6f, 0.9f, 0}, TimeRange{0.1f, 0.4f, 4}));

// After more than 10 idle seconds the time sweeps on; overshooting the latest time leaves it
// there and turns the sweep back.
TEST_F(TimeOfDayGLTest, TheSweepReversesAtTheLatestTime) {
    world.RunFrames(1);
    dayTime.UpdateFromSlider(0.996f);  // 0.748
    const float set = dayTime.currentTime;
    int idleFrames = 0;
    while (dayTime.currentTime == set && idleFrames < 1000) {
        world.RunFrames(1);
        ++idleFrames;
    }
    EXPECT_GT(idleFrames * FRAME_STEP, 10.0);
    EXPECT_LT(idleFrames * FRAME_STEP, 10.1);

    float last = dayTime.currentTime;
    for (int frame = 0; frame < 100 && dayTime.currentTime < 0.75f; ++frame) {
        world.RunFrames(1);
        EXPECT_GT(dayTime.currentTime, last);
        last = dayTime.currentTime;
    }
    EXPECT_EQ(dayTime.currentTime, 0.75f);
    for (int frame = 0; frame < 3; ++frame) {
        world.RunFrames(1);
        EXPECT_LT(dayTime.currentTime, last);
        last = dayTime.currentTime;
    }
    EXPECT_NEAR(last, 0.75f - 3 * FRAME_STEP * 0.5 * 0.01, 1e-6);
}

// A white sphere under the sun at dawn, noon and dusk, seen from the south with the sun's yaw
// towards the east: lit from the west at dawn, from above at noon, from the east at dusk, warm at
// the ends of the day. Kept as time-of-day-sun.png.
TEST_F(TimeOfDayGLTest, TheSunCrossesTheSkyFromDawnToDusk) {
    constexpr int SIZE = 64;
    sunLight->GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    const std::uint8_t warmToWhite[] = {255, 140, 60, 255, 250, 235, 255, 120, 80};
    const ReadableTexture daylight(3, 1, "daylight", warmToWhite);
    dayTime.sunColors = &daylight;

    lumo::gfx::RenderTarget view{{.width = SIZE, .height = SIZE, .depthBits = 24, .name = "view"}};
    lumo::GameObject& eye = Scene().CreateObject("View");
    eye.GetTransform().SetPosition({0, 0, -3});
    lumo::Camera& camera = eye.AddComponent<lumo::Camera>();
    camera.targetTexture = &view;
    camera.backgroundColor = {0.1f, 0.12f, 0.2f, 1.0f};
    lumo::MeshRenderer& sphere = Scene().CreateObject("Sphere").AddComponent<lumo::MeshRenderer>();
    sphere.mesh = std::make_shared<lumo::gfx::Mesh>(lumo::gfx::MakeSphere(), "sphere");
    sphere.SetSharedMaterial(std::make_shared<lumo::gfx::Material>(lumo::gfx::Shader::Find("Lit")));
    world.RunFrames(1);

    std::vector<std::uint8_t> strip(3 * SIZE * SIZE * 4);
    std::vector<std::uint8_t> pixels(SIZE * SIZE * 4);
    const auto brightness = [&](int x, int y) {
        const std::uint8_t* pixel = &pixels[(y * SIZE + x) * 4];
        return pixel[0] + pixel[1] + pixel[2];
    };
    // Where the sphere (about 9 pixels across its radius) is lit, and across from there.
    struct Case {
        float slider;
        glm::ivec2 lit;
    };
    const Case cases[] = {{0.0f, {-5, 0}}, {0.5f, {0, 5}}, {1.0f, {5, 0}}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(cases[i].slider);
        dayTime.UpdateFromSlider(cases[i].slider);
        camera.Render();
        lumo::gfx::ReadPixels(view, pixels);
        for (int y = 0; y < SIZE; ++y)
            std::copy_n(&pixels[y * SIZE * 4], SIZE * 4, &strip[(y * 3 * SIZE + i * SIZE) * 4]);
        const glm::ivec2 lit = SIZE / 2 + cases[i].lit;
        const glm::ivec2 unlit = SIZE / 2 - cases[i].lit;
        EXPECT_GT(brightness(lit.x, lit.y), brightness(unlit.x, unlit.y) + 150);
    }
    lumo::gfx::WritePng(lumo::test::TestPicture("time-of-day-sun.png"), strip, 3 * SIZE, SIZE);
}

}  // namespace
