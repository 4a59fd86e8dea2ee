#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "behaviours/RealtimeReflectionProbe.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshData.h"
#include "engine/gfx/Png.h"
#include "engine/gfx/Readback.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ReflectionProbe.h"
#include "engine/render/RenderPassObserver.h"
#include "run/DebugLog.h"
#include "support/GLFixture.h"
#include "support/CubeSampling.h"
#include "support/LogCapture.h"
#include "support/TestPictures.h"
#include "support/TestEngine.h"

namespace {

using Kestrum::Benchmark::DebugLog;
using lumo::LogChannel;

constexpr const char* STILL = "still rendering probe....";
constexpr const char* COMPLETED = "completed rendering probe";

// Counts the scene passes of every camera: here only the probe's, one per cube face.
struct FacePasses : lumo::RenderPassObserver {
    int count = 0;
    void BeforePass(const lumo::Camera&, lumo::RenderPass pass, std::string_view) override {
        count += pass == lumo::RenderPass::Scene;
    }
    void AfterPass(const lumo::Camera&, lumo::RenderPass) override {}
};

// What one frame logged and drew, and the scaled time it ended at.
struct Frame {
    std::vector<std::string> lines;
    int faces;
    double time;
};

class RealtimeReflectionProbeGLTest : public lumo::test::GLFixture {
protected:
    RealtimeReflectionProbeGLTest() {
        DebugLog::enable(true);
        lumo::RenderPassObserver::Set(&passes);
    }
    ~RealtimeReflectionProbeGLTest() override {
        lumo::RenderPassObserver::Set(nullptr);
        DebugLog::enable(false);
    }

    lumo::GameObject& AddObject(const char* name) { return world.ActiveScene().CreateObject(name); }

    lumo::GameObject& AddLiveProbe(int resolution = 16) {
        lumo::GameObject& object = AddObject("Pier Probe");
        auto& probe = object.AddComponent<lumo::ReflectionProbe>();
        probe.resolution = resolution;
        probe.clearFlags = lumo::CameraClearFlags::SolidColor;
        object.AddComponent<RealtimeReflectionProbe>();
        return object;
    }

    // A 2 x 2 quad 3 units out along +x, facing the origin.
    lumo::gfx::Material& AddWall(glm::vec4 colour) {
        lumo::GameObject& object = AddObject("Wall");
        object.GetTransform().SetPosition({3, 0, 0});
        object.GetTransform().SetEulerAngles({0, -90, 0});
        object.GetTransform().SetLocalScale(glm::vec3(2));
        auto& renderer = object.AddComponent<lumo::MeshRenderer>();
        renderer.mesh = std::make_shared<lumo::gfx::Mesh>(lumo::gfx::MakeQuad(), "quad");
        renderer.SetSharedMaterial(
            std::make_shared<lumo::gfx::Material>(lumo::gfx::Shader::Find("Unlit")));
        renderer.GetMaterial().SetVector("_Color", colour);
        return renderer.GetMaterial();
    }

    std::vector<Frame> Run(int frames) {
        std::vector<Frame> record;
        for (int i = 0; i < frames; ++i) {
            log.Clear();
            passes.count = 0;
            world.RunFrames(1);
            record.push_back(
                {log.Texts(LogChannel::Info), passes.count, lumo::Time::TimeSinceStart()});
        }
        return record;
    }

    lumo::test::TestEngine world;
    lumo::test::LogCapture log;
    FacePasses passes;
};

// Per render: asked for at a frame's end, one face in each of the six frames after (the probe
// is left unsliced by its owner), one line in every frame it takes; the next render is asked
// for five seconds of scaled time after the last completed, whatever the time scale.
TEST_F(RealtimeReflectionProbeGLTest, RendersAFaceAFrameAndAgainFiveScaledSecondsAfterEach) {
    const double step = lumo::test::TestEngine::FRAME_STEP;
    for (const float timeScale : {1.0f, 0.5f}) {
        SCOPED_TRACE(timeScale);
        lumo::Time::SetTimeScale(timeScale);
        lumo::GameObject& object = AddLiveProbe();
        const int waitFrames = static_cast<int>(5.0 / (step * timeScale) + 0.5);
        const std::vector<Frame> frames = Run(2 * waitFrames + 12);  // up to the third render

        std::vector<std::string> expectedLines(frames.size());
        std::vector<int> expectedFaces(frames.size(), 0);
        // The object starts in frame 0; its renders are asked for at the ends of these frames.
        for (const std::size_t asked : {std::size_t{0}, std::size_t(6 + waitFrames)}) {
            for (std::size_t f = asked; f < asked + 6; ++f) expectedLines[f] = STILL;
            expectedLines[asked + 6] = COMPLETED;
            for (std::size_t f = asked + 1; f <= asked + 6; ++f) expectedFaces[f] = 1;
        }
        for (std::size_t f = 0; f < frames.size(); ++f) {
            const std::vector<std::string> lines = expectedLines[f].empty()
                                                       ? std::vector<std::string>{}
                                                       : std::vector<std::string>{expectedLines[f]};
            EXPECT_EQ(frames[f].lines, lines) << "frame " << f;
            EXPECT_EQ(frames[f].faces, expectedFaces[f]) << "frame " << f;
        }
        const double gap = frames[6 + waitFrames].time - frames[6].time;
        EXPECT_NEAR(gap, 5.0, step * timeScale / 2);
        lumo::Object::Destroy(&object);
        Run(1);
    }
}

// The cube shows a change in the scene once the next render, five seconds on, has finished;
// the faces before and after are kept as a picture (GL's face order from the bottom up, in two
// columns).
TEST_F(RealtimeReflectionProbeGLTest, TheCubeFollowsTheSceneAtEachRender) {
    lumo::gfx::Material& wall = AddWall({1, 0, 0, 1});
    const auto& probe = *AddLiveProbe(32).GetComponent<lumo::ReflectionProbe>();
    const glm::vec3 towardsWall[] = {{1, 0, 0}};
    Run(7);
    ASSERT_NE(probe.Texture(), nullptr);
    const std::vector<std::uint8_t> before = lumo::gfx::ReadCubemap(*probe.Texture());
    EXPECT_EQ(lumo::test::SampleCube(*probe.Texture(), towardsWall)[0],
              glm::u8vec4(255, 0, 0, 255));

    wall.SetVector("_Color", {0, 1, 0, 1});
    const int waitFrames = static_cast<int>(5.0 / lumo::test::TestEngine::FRAME_STEP + 0.5);
    Run(waitFrames);  // up to the frame that asks for the next render
    EXPECT_EQ(lumo::test::SampleCube(*probe.Texture(), towardsWall)[0],
              glm::u8vec4(255, 0, 0, 255));
    Run(6);
    EXPECT_EQ(lumo::test::SampleCube(*probe.Texture(), towardsWall)[0],
              glm::u8vec4(0, 255, 0, 255));

    const std::vector<std::uint8_t> after = lumo::gfx::ReadCubemap(*probe.Texture());
    const std::size_t row = 32 * 4;
    std::vector<std::uint8_t> picture;
    for (std::size_t r = 0; r < 6 * 32; ++r)
        for (const std::vector<std::uint8_t>* faces : {&before, &after})
            picture.insert(picture.end(), faces->begin() + r * row, faces->begin() + (r + 1) * row);
    lumo::gfx::WritePng(lumo::test::TestPicture("RealtimeReflectionProbeBeforeAfter.png"), picture,
                        64, 6 * 32);
}

// A probe that is missing or baked would never finish a render: the behaviour says which
// object lacks one and stays off, logging nothing more.
TEST_F(RealtimeReflectionProbeGLTest, WithoutARealtimeProbeItSaysSoAndSwitchesOff) {
    auto& bare = AddObject("Bare").AddComponent<RealtimeReflectionProbe>();
    lumo::GameObject& baked = AddObject("Baked");
    baked.AddComponent<lumo::ReflectionProbe>().mode = lumo::ReflectionProbeMode::Custom;
    auto& bakedProbe = baked.AddComponent<RealtimeReflectionProbe>();
    world.RunFrames(3);
    EXPECT_EQ(
        log.Texts(LogChannel::Error),
        (std::vector<std::string>{
            "RealtimeReflectionProbe on 'Bare': no realtime reflection probe on its object",
            "RealtimeReflectionProbe on 'Baked': no realtime reflection probe on its object"}));
    EXPECT_TRUE(log.Texts(LogChannel::Info).empty());
    EXPECT_FALSE(bare.Enabled());
    EXPECT_FALSE(bakedProbe.Enabled());
    EXPECT_EQ(bare.RunningTaskCount() + bakedProbe.RunningTaskCount(), 0);
}

}  // namespace
