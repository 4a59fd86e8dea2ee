#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../run/RunFixture.h"
#include "app/ResultsFile.h"
#include "app/RunRecorder.h"
#include "behaviours/MobileDOF.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/gfx/DeviceInfo.h"
#include "engine/gfx/Readback.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/particles/ParticleStage.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/effects/Antialiasing.h"
#include "engine/render/effects/Bloom.h"
#include "engine/render/effects/GlobalFog.h"
#include "engine/render/effects/ScreenSpaceAmbientOcclusion.h"
#include "engine/render/effects/SunShafts.h"
#include "engine/core/Random.h"
#include "scene_benchmark/BenchmarkProfiler.h"
#include "scene_benchmark/DeterministicRun.h"
#include "scene_benchmark/GameController.h"
#include "scene_benchmark/NTime.h"
#include "support/GLFixture.h"
#include "support/LogCapture.h"
#include "support/TestEngine.h"

namespace Kestrum::Benchmark {

// What the tests reach inside the controller.
struct GameControllerAccess {
    GameController& controller;
    TimeProfiler& Profiler() { return controller.profiler; }
    lumo::RenderingPath& RenderPath() { return controller.renderPath; }
    int32_t Evaluate() { return controller.Evaluate(); }
    lumo::gfx::RenderTarget& Mosaic() { return *controller.offScreenRT; }
};

}  // namespace Kestrum::Benchmark

namespace {

using Kestrum::Benchmark::BenchmarkProfiler;
using Kestrum::Benchmark::GameController;
using Kestrum::Benchmark::GameControllerAccess;
using Kestrum::Benchmark::SceneSettings;
using Step = GameController::TestingStep;

// Counts the behaviour's hooks, as the stepping and the engine call them.
class HookCounter : public lumo::Behaviour {
    LUMO_BEHAVIOUR(HookCounter)
public:
    int fixedUpdates = 0;
    int lateUpdates = 0;
    int postRenders = 0;

private:
    void FixedUpdate() { ++fixedUpdates; }
    void LateUpdate() { ++lateUpdates; }
    void OnPostRender() { ++postRenders; }
};

class PublicUpdate : public lumo::Behaviour {
    LUMO_BEHAVIOUR(PublicUpdate)
public:
    int updates = 0;
    void Update() { ++updates; }
};

// A behaviour type the scene did not hold when its controller started.
class LateArrival : public lumo::Behaviour {
    LUMO_BEHAVIOUR(LateArrival)
    void OnPreCull() {}
};

class GameControllerGLTest : public lumo::test::GLFixture {
protected:
    GameControllerGLTest() {
        world.engine->SetRenderer(&renderer);
        world.engine->AddFrameSystem(lumo::FrameStage::Particles, particleStage);
        for (const char* name : {"Brinefall", "Saltmere"})
            world.engine->Scenes().Register(name, [this](lumo::SceneContent& content) {
                content.Step([this](lumo::Scene& scene) { Build(scene); });
            });
        for (const char* name : {"LoadingSaltmere", "PhysX"})
            world.engine->Scenes().Register(name, [](lumo::SceneContent&) {});
        BenchmarkProfiler::Items().clear();
        lumo::Clocks::SetWallTicksSource([this] { return WallTicks(); });
    }
    ~GameControllerGLTest() override {
        lumo::Clocks::ResetToReal();
        BenchmarkProfiler::Items().clear();
        NTime::isManualTick = false;
        world.engine->RemoveFrameSystem(lumo::FrameStage::Particles, particleStage);
        world.engine->SetRenderer(nullptr);
    }

    // Every reading of the wall clock moves it by `perRead`, every engine frame by `perFrame`.
    int64_t WallTicks() {
        ++reads;
        return reads * perRead + static_cast<int64_t>(lumo::Time::FrameCount()) * perFrame;
    }

    void Build(lumo::Scene& scene) {
        lumo::GameObject& main = scene.CreateObject("Main Camera");
        main.SetTag(lumo::Camera::MAIN_CAMERA_TAG);
        mainCamera = &main.AddComponent<lumo::Camera>();
        mainCamera->backgroundColor = {0.0f, 0.0f, 1.0f, 1.0f};
        counter = &main.AddComponent<HookCounter>();
        publicUpdate = &scene.CreateObject("Public").AddComponent<PublicUpdate>();
        lumo::GameObject& hidden = scene.CreateObject("Inactive");
        inactiveCounter = &hidden.AddComponent<HookCounter>();
        hidden.SetActive(false);
        offScreen = &scene.CreateObject("Overview").AddComponent<lumo::Camera>();
        // Two players far behind the camera (which looks along +z), sliding x from 0 to 2 in 2 s.
        auto slide = std::make_shared<lumo::AnimationClip>("slide");
        slide->SetCurve("", lumo::AnimatedProperty::LocalPosition, 0,
                        lumo::AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 2.0f));
        slide->SetCurve("", lumo::AnimatedProperty::LocalPosition, 2,
                        lumo::AnimationCurve::Linear(0.0f, -50.0f, 2.0f, -50.0f));
        slide->wrapMode = lumo::WrapMode::Loop;
        slide->localBounds = {{0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}};
        for (auto* player : {&alwaysPlayer, &culledPlayer}) {
            *player = &scene.CreateObject("Player").AddComponent<lumo::Animation>();
            (*player)->clip = slide;
            (*player)->AddClip(slide, "slide");
        }
        culledPlayer->cullingType = lumo::AnimationCullingType::BasedOnClipBounds;
        lumo::GameObject& embers = scene.CreateObject("Embers");
        embers.GetTransform().SetPosition({0.0f, 0.0f, -50.0f});  // out of view: never re-simulated
        distantSystem = &embers.AddComponent<lumo::ParticleSystem>();
        distantSystem->rateOverTime = 40.0f;
        lumo::GameObject& controllerObject = scene.CreateObject("Controller");
        controller = &controllerObject.AddComponent<GameController>();
        controller->offScreenCamera = offScreen;
    }

    void LoadScene(const char* name) {
        world.engine->Scenes().LoadSceneAsync(name);
        world.RunFrames(1);
        ASSERT_EQ(world.engine->Scenes().ActiveSceneName(), name);
    }
    // 900 tiles in 15 s on the controller's profiler.
    void MeasureSixtyTilesPerSecond(GameControllerAccess& access) {
        perFrame = 0;
        perRead = 0;
        access.Profiler().Reset();
        reads = 0;
        perRead = 15000 * lumo::Clocks::TICKS_PER_MILLISECOND;
        access.Profiler().StartRendering();
        access.Profiler().StopRendering();  // the whole 15 s in one tile
        perRead = 0;
        reads = 0;
        for (int i = 1; i < 900; ++i) {
            access.Profiler().StartRendering();
            access.Profiler().StopRendering();
        }
    }
    // Runs frames until the controller reaches `step`, at most `limit` of them.
    int RunUntil(Step step, int limit) {
        for (int frames = 1; frames <= limit; ++frames) {
            world.RunFrames(1);
            if (controller->Step() == step) return frames;
        }
        ADD_FAILURE() << "step " << static_cast<int>(step) << " not reached in " << limit;
        return limit;
    }

    lumo::test::LogCapture quiet;
    lumo::test::TestEngine world;  // resets the application state: before the run's data path
    lumo::test::RunState run;
    lumo::SceneRenderer renderer;
    lumo::AnimationSystem animation{*world.engine};
    lumo::ParticleStage particleStage;
    int64_t reads = 0;
    int64_t perRead = 10 * lumo::Clocks::TICKS_PER_MILLISECOND;
    int64_t perFrame = 20 * lumo::Clocks::TICKS_PER_MILLISECOND;
    lumo::Camera* mainCamera = nullptr;
    lumo::Camera* offScreen = nullptr;
    HookCounter* counter = nullptr;
    HookCounter* inactiveCounter = nullptr;
    PublicUpdate* publicUpdate = nullptr;
    GameController* controller = nullptr;
    lumo::Animation* alwaysPlayer = nullptr;
    lumo::Animation* culledPlayer = nullptr;
    lumo::ParticleSystem* distantSystem = nullptr;
};

TEST_F(GameControllerGLTest, OnScreenPhaseAveragesAfterThreeSecondsAndEndsOnlyAtThePathsEnd) {
    LoadScene("Brinefall");  // its first phase step begins the on-screen phase
    EXPECT_EQ(controller->Step(), Step::OnScreenRendering);
    EXPECT_TRUE(mainCamera->Enabled());
    EXPECT_FALSE(offScreen->Enabled());
    EXPECT_FALSE(NTime::isManualTick);
    world.RunFrames(200);  // 4 s of 20 ms frames: the last second is averaged
    EXPECT_EQ(controller->Item().onScreenFrames, 50);
    EXPECT_FLOAT_EQ(controller->Item().onScreenFPS, 50.0f);
    EXPECT_EQ(controller->Step(), Step::OnScreenRendering);  // no time limit in Brinefall

    controller->OnCameraEndPath();
    EXPECT_EQ(controller->Step(), Step::OffScreenStarting);
    world.RunFrames(1);
    EXPECT_EQ(controller->Step(), Step::OffScreenRendering);
    EXPECT_GT(controller->Item().onScreenDuration, 0);
    EXPECT_FALSE(mainCamera->Enabled());
    EXPECT_TRUE(offScreen->Enabled());
    EXPECT_TRUE(NTime::isManualTick);
    controller->OnCameraEndPath();  // only the on-screen phase listens
    EXPECT_EQ(controller->Step(), Step::OffScreenRendering);
}

TEST_F(GameControllerGLTest, SaltmereLeavesTheScreenAfterItsTimeLimitAndMovesTheCamera) {
    perFrame = 0;
    perRead = 1000 * lumo::Clocks::TICKS_PER_MILLISECOND;  // each frame measures one second
    LoadScene("Saltmere");
    const int frames = RunUntil(Step::OffScreenStarting, 40);
    EXPECT_EQ(frames, 26);  // the first phase step starts it; 26 frames exceed 25 s
    world.RunFrames(1);
    EXPECT_EQ(mainCamera->GetTransform().Position(), glm::vec3(0.0f, -0.4f, 0.4f));
    EXPECT_EQ(mainCamera->GetTransform().Rotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

TEST_F(GameControllerGLTest, TilesRenderBackToBackUntil18MillisecondsThenOnePerFrame) {
    LoadScene("Brinefall");
    controller->OnCameraEndPath();
    // The phase starts in the next frame's update and its tiles at that frame's end.
    const std::vector<int> expected{3, 1, 1, 1};
    std::vector<int> tilesPerFrame;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const int before = counter->postRenders;
        world.RunFrames(1);
        tilesPerFrame.push_back(counter->postRenders - before);
    }
    EXPECT_EQ(tilesPerFrame, expected);
    EXPECT_EQ(controller->Item().offScreenFrames, 5);  // the sixth waits for its frame's end
    // Each tile steps every active script once, and the engine goes on calling them as well.
    EXPECT_EQ(inactiveCounter->lateUpdates, 0);
    EXPECT_EQ(inactiveCounter->fixedUpdates, 0);
    EXPECT_GT(publicUpdate->updates, 6);
    EXPECT_GE(counter->lateUpdates, 6 + 4);
}

TEST_F(GameControllerGLTest, TilesFillTheMosaicRowByRowAndWrapAfterTwentyFive) {
    LoadScene("Brinefall");
    controller->OnCameraEndPath();
    world.RunFrames(1);  // tiles 0, 1, 2
    GameControllerAccess access{*controller};
    std::vector<std::uint8_t> mosaic(1920 * 1080 * 4);
    // Rows are read bottom-up; the camera clears to blue and an untouched tile stays black.
    const auto colorAt = [&](int x, int y) {
        const std::uint8_t* pixel = &mosaic[((1080 - 1 - y) * 1920 + x) * 4];
        return glm::ivec3(pixel[0] > 128, pixel[1] > 128, pixel[2] > 128);
    };
    const glm::ivec3 blue(0, 0, 1), black(0), red(1, 0, 0);
    lumo::gfx::ReadPixels(access.Mosaic(), mosaic);
    EXPECT_EQ(colorAt(10, 10), blue);
    EXPECT_EQ(colorAt(384 * 2 + 10, 10), blue);
    EXPECT_EQ(colorAt(384 * 3 + 10, 10), black);
    EXPECT_EQ(colorAt(10, 216 + 10), black);
    world.RunFrames(22);  // tiles 3 .. 24
    mainCamera->backgroundColor = {1.0f, 0.0f, 0.0f, 1.0f};
    world.RunFrames(1);  // tile 25 lands on tile 0
    lumo::gfx::ReadPixels(access.Mosaic(), mosaic);
    EXPECT_EQ(colorAt(1536 + 10, 216 * 4 + 10), blue);
    EXPECT_EQ(colorAt(10, 10), red);
    EXPECT_EQ(colorAt(384 + 10, 10), blue);
}

// Sees each tile's render before it is discarded.
class TileRenders : public Kestrum::Benchmark::RunObserver {
public:
    std::vector<int32_t> tiles;
    std::vector<glm::ivec2> sizes;
    std::vector<std::uint8_t> firstRender;

    void TileRender(int32_t tileIndex, const lumo::gfx::RenderTarget& render) override {
        tiles.push_back(tileIndex);
        sizes.emplace_back(render.Width(), render.Height());
        if (!firstRender.empty()) return;
        firstRender.resize(static_cast<std::size_t>(render.Width()) * render.Height() * 4);
        lumo::gfx::ReadPixels(render, firstRender);
    }
};

// A deterministic run leaves the screen at once, renders one tile per engine frame however
// quick, stops after its tiles, scores nothing and goes on to the next scene at once.
TEST_F(GameControllerGLTest, ADeterministicRunRendersItsTilesOnePerFrameAndScoresNothing) {
    using Kestrum::Benchmark::DeterministicRun;
    SceneSettings::LoadType = SceneSettings::LOADTYPE_BRINEFALL | SceneSettings::LOADTYPE_SALTMERE;
    DeterministicRun::tiles = 4;
    TileRenders observer;
    Kestrum::Benchmark::RunObserver::Set(&observer);
    LoadScene("Brinefall");
    EXPECT_EQ(controller->Step(), Step::OffScreenStarting);
    // The scene woke with the run's seed, and nothing has drawn from it since.
    const float drawn = lumo::Random::Value();
    lumo::Random::InitState(DeterministicRun::RANDOM_SEED);
    EXPECT_EQ(lumo::Random::Value(), drawn);

    std::vector<int> tilesPerFrame;
    for (int frame = 0; frame < 5; ++frame) {
        const int before = counter->postRenders;
        world.RunFrames(1);
        tilesPerFrame.push_back(counter->postRenders - before);
    }
    EXPECT_EQ(tilesPerFrame, (std::vector<int>{1, 1, 1, 1, 0}));
    EXPECT_EQ(controller->Step(), Step::OffScreenFinished);
    EXPECT_EQ(observer.tiles, (std::vector<int32_t>{0, 1, 2, 3}));
    EXPECT_EQ(observer.sizes, std::vector<glm::ivec2>(4, glm::ivec2(1920, 1080)));
    ASSERT_FALSE(observer.firstRender.empty());
    EXPECT_GT(observer.firstRender[2], 128);  // the main camera's blue, before the discard
    EXPECT_EQ(controller->Item().onScreenFrames, 0);
    world.RunFrames(3);
    EXPECT_EQ(world.engine->Scenes().ActiveSceneName(), "LoadingSaltmere");
    EXPECT_TRUE(BenchmarkProfiler::Items().empty());
    EXPECT_TRUE(run.data.IsEmpty());  // no score file, no data file
    Kestrum::Benchmark::RunObserver::Set(nullptr);
    DeterministicRun::tiles = 0;
}

struct RunCase {
    const char* scene;
    int32_t loadType;
    bool reports;  // the last 3D scene of the run sends the final report
    const char* next;
    const char* dataFileSuffix;
};

class FullRunGLTest : public GameControllerGLTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(FullRunGLTest, ScoresSavesRegistersReportsAndLoadsTheNextScene) {
    const RunCase& row = GetParam();
    SceneSettings::LoadType = row.loadType;
    Kestrum::Benchmark::DebugLog::enable(true);
    perFrame = 0;
    perRead = 1000 * lumo::Clocks::TICKS_PER_MILLISECOND;  // every frame and tile takes 1 s
    lumo::player::RunRecorder recorder(true, false, {});
    Kestrum::Benchmark::RunObserver::Set(&recorder);
    LoadScene(row.scene);
    controller->OnCameraEndPath();  // Saltmere ends its on-screen phase after 25 s anyway
    RunUntil(Step::OffScreenFinished, 60);
    EXPECT_EQ(controller->Item().offScreenFrames, 16);  // the update after 15 s ends it
    EXPECT_EQ(controller->Item().offScreenDuration, 16000);
    EXPECT_FALSE(GameControllerAccess{*controller}.Mosaic().IsCreated());
    lumo::test::LogCapture log;
    world.RunFrames(1);
    ASSERT_TRUE(BenchmarkProfiler::Items().contains(row.scene));
    const BenchmarkProfiler::ProfilerItem& record = BenchmarkProfiler::Items().at(row.scene);
    // 1 tile per second, forward: 750, with every factor 1.
    EXPECT_EQ(record.score, 750);
    const std::string dataFile = run.data.File("lumo.data") + row.dataFileSuffix;
    EXPECT_EQ(lumo::test::ReadText(dataFile).rfind("onscreenfps=", 0), 0u) << dataFile;
    const std::vector<std::string> lines = log.Texts(lumo::LogChannel::Info);
    const bool reported = std::find(lines.begin(), lines.end(),
                                    "#-## Lumo3d test finish, will show result") != lines.end();
    EXPECT_EQ(reported, row.reports);

    world.RunFrames(60);  // the next scene follows a second later
    EXPECT_EQ(world.engine->Scenes().ActiveSceneName(), row.next);
    Kestrum::Benchmark::DebugLog::enable(false);
    Kestrum::Benchmark::RunObserver::Set(nullptr);

    // What the player's observer heard: every tile and its time, the record, the last mosaic.
    ASSERT_EQ(recorder.Tests().size(), 1u);
    const lumo::player::TestRecord& heard = recorder.Tests()[0];
    EXPECT_EQ(heard.name, row.scene);
    EXPECT_TRUE(heard.finished);
    EXPECT_EQ(heard.score, 750);
    EXPECT_EQ(heard.tiles, std::vector<float>(16, 1000.0f));
    // llvmpipe has timer queries: every tile's GPU span is read, a few tiles later or at the
    // end.
    EXPECT_TRUE(heard.gpuTimed);
    EXPECT_EQ(heard.tileGpuTimes.size(), 16u);
    for (float milliseconds : heard.tileGpuTimes) EXPECT_GT(milliseconds, 0.0f);
    // The features the scene lacks take their factor of 1, then the path its 0.75.
    ASSERT_FALSE(heard.factors.empty());
    EXPECT_EQ(heard.factors.back().reason, "forward rendering path");
    EXPECT_FLOAT_EQ(heard.factors.back().factor, 0.75f);
    EXPECT_EQ(heard.pictureWidth, GameController::OFF_SCREEN_WIDTH);
    EXPECT_EQ(heard.picture.size(), std::size_t{1920} * 1080 * 4);
    // Rows bottom-up: the first tile (top left) has the camera's blue, the fifth row none yet.
    EXPECT_GT(heard.picture[(std::size_t{1079} * 1920 + 10) * 4 + 2], 128);
    EXPECT_LT(heard.picture[10 * 4 + 2], 128);
}

INSTANTIATE_TEST_SUITE_P(LoadTypes, FullRunGLTest,
                         ::testing::Values(RunCase{"Brinefall", 2, true, "PhysX", "2"},
                                           RunCase{"Brinefall", 3, false, "LoadingSaltmere", "2"},
                                           RunCase{"Saltmere", 1, true, "PhysX", "1"},
                                           RunCase{"Saltmere", 3, true, "PhysX", "1"}));

// Each tile samples players at the virtual time, looping the clip; a culled player out of view
// keeps its pose.
TEST_F(GameControllerGLTest, TilesSamplePlayersAtTheVirtualTimeUnlessCulledOutOfView) {
    LoadScene("Brinefall");
    controller->OnCameraEndPath();
    world.RunFrames(1);  // manual mode from here; the engine stops advancing players' poses
    const float culledX = culledPlayer->GetTransform().Position().x;
    NTime::ManualTick(5.5f - NTime::time());
    world.RunFrames(1);
    // The frame's first tile samples at fmod(5.5, 2) = 1.5; the next two are too soon.
    EXPECT_NEAR(alwaysPlayer->GetTransform().Position().x, 1.5f, 1e-3f);
    EXPECT_EQ(culledPlayer->GetTransform().Position().x, culledX);
}

// Between tiles the engine's own frames run their animation and particle stages on the frame's
// time. What the tiles step must not move with them: a tile shows the players at a virtual time
// (whole 60ths of a second) and a particle system the tiles never re-simulate stands still.
TEST_F(GameControllerGLTest, TilesShowPlayersAndParticlesAtTheVirtualClockAlone) {
    LoadScene("Brinefall");
    world.RunFrames(3);  // the engine plays both on screen
    const float onScreenTime = distantSystem->PlaybackTime();
    EXPECT_GT(onScreenTime, 0.0f);
    controller->OnCameraEndPath();
    world.RunFrames(1);
    const float standing = distantSystem->PlaybackTime();
    for (int frame = 0; frame < 8; ++frame) {
        world.clock.Advance(0.007);  // frames of no whole number of tile ticks
        world.RunFrames(1);
        const float sixtieths = alwaysPlayer->GetTransform().Position().x * 60.0f;
        EXPECT_NEAR(sixtieths, std::round(sixtieths), 0.02f) << "frame " << frame;
        EXPECT_EQ(distantSystem->PlaybackTime(), standing) << "frame " << frame;
    }
}

TEST_F(GameControllerGLTest, ABehaviourTypeUnknownAtStartIsReportedForEachCameraHook) {
    Kestrum::Benchmark::DebugLog::enable(true);
    LoadScene("Brinefall");
    world.RunFrames(1);
    mainCamera->GetGameObject().AddComponent<LateArrival>();
    controller->OnCameraEndPath();
    lumo::test::LogCapture log;
    world.RunFrames(1);  // the phase's first three tiles
    int reports = 0;
    for (const std::string& line : log.Texts(lumo::LogChannel::Error))
        if (line.rfind("Should not Happen! LateArrival.", 0) == 0) ++reports;
    EXPECT_EQ(reports, 9);
    Kestrum::Benchmark::DebugLog::enable(false);
}

struct ScoreCase {
    const char* scene;
    lumo::RenderingPath path;
    bool lowShadow;
    bool shadows;
    int shaderLevel;
    // The main camera's effects: bloom, fog, DoF, AA, SSAO, sun shafts.
    bool effects[6];
    float factor;  // every notSupports factor
    int32_t expected;
    int32_t bloomField;
};

class EvaluateGLTest : public GameControllerGLTest,
                       public ::testing::WithParamInterface<ScoreCase> {};

template <class T>
void AddIf(bool wanted, lumo::GameObject& object) {
    if (wanted) object.AddComponent<T>();
}

// 900 tiles in 15 s: 60 tiles per second.
TEST_P(EvaluateGLTest, TilesPerSecondTimesTheFactorsOfWhatIsMissing) {
    const ScoreCase& row = GetParam();
    lumo::gfx::DeviceInfo device = lumo::gfx::GetDeviceInfo();
    device.graphicsShaderLevel = row.shaderLevel;
    device.supportsShadows = row.shadows;
    lumo::gfx::SetDeviceOverride(device);
    LoadScene(row.scene);
    lumo::GameObject& camera = mainCamera->GetGameObject();
    AddIf<lumo::Bloom>(row.effects[0], camera);
    AddIf<lumo::GlobalFog>(row.effects[1], camera);
    AddIf<MobileDOF>(row.effects[2], camera);
    AddIf<lumo::Antialiasing>(row.effects[3], camera);
    AddIf<lumo::ScreenSpaceAmbientOcclusion>(row.effects[4], camera);
    AddIf<lumo::SunShafts>(row.effects[5], camera);
    for (float* factor :
         {&controller->notSupportsFog, &controller->notSupportsBloom, &controller->notSupportsDOF,
          &controller->notSupportsTess, &controller->notSupportsAA, &controller->notSupportsSSAO,
          &controller->notSupportsShadows, &controller->notSupportsSunShafts})
        *factor = row.factor;
    Kestrum::Benchmark::Benchmark::Instance().lowShadow = row.lowShadow ? 1 : 0;
    lumo::player::RunRecorder recorder(false, false, {});
    Kestrum::Benchmark::RunObserver::Set(&recorder);
    recorder.PhaseStarted(row.scene, Kestrum::Benchmark::RunObserver::Phase::OffScreen);

    GameControllerAccess access{*controller};
    access.RenderPath() = row.path;
    MeasureSixtyTilesPerSecond(access);
    EXPECT_EQ(access.Evaluate(), row.expected);
    Kestrum::Benchmark::RunObserver::Set(nullptr);
    recorder.SceneScored(row.scene, controller->Item());
    // The results file holds what recomputes the score.
    const nlohmann::json test = nlohmann::json::parse(
        lumo::player::ResultsText({}, {device, std::nullopt}, recorder.Tests()))["tests"][0];
    double recomputed = test["baseScore"].get<double>();
    for (const nlohmann::json& factor : test["factors"])
        recomputed *= factor["factor"].get<double>();
    EXPECT_NEAR(recomputed, row.expected, 0.5) << test["factors"].dump();
    EXPECT_FLOAT_EQ(controller->Item().offScreenFPS, 60.0f);
    EXPECT_EQ(controller->Item().supportsBloom, row.bloomField);
    EXPECT_EQ(controller->Item().supportsShadows, row.shadows ? 1 : 0);
    Kestrum::Benchmark::Benchmark::Instance().lowShadow = -1;
}

using Path = lumo::RenderingPath;

INSTANTIATE_TEST_SUITE_P(
    Scores, EvaluateGLTest,
    ::testing::Values(
        ScoreCase{"Brinefall", Path::Forward, false, true, 50, {1, 1, 1, 1, 1, 1}, 0.5f, 45000, 1},
        ScoreCase{"Brinefall",
                  Path::DeferredShading,
                  false,
                  true,
                  50,
                  {1, 1, 1, 1, 1, 1},
                  0.5f,
                  60000,
                  1},
        ScoreCase{
            "Brinefall", Path::VertexLit, false, true, 50, {1, 1, 1, 1, 1, 1}, 0.5f, 20000, 1},
        ScoreCase{"Brinefall", Path::Forward, true, true, 50, {1, 1, 1, 1, 1, 1}, 0.5f, 42300, 1},
        ScoreCase{"Brinefall", Path::Forward, false, false, 50, {1, 1, 1, 1, 1, 1}, 0.5f, 22500, 1},
        ScoreCase{"Brinefall", Path::Forward, false, true, 50, {0, 1, 1, 1, 1, 1}, 0.8f, 36000, 0},
        // Brinefall does not examine fog, DoF or tessellation; Saltmere not bloom or shafts.
        ScoreCase{"Brinefall", Path::Forward, false, true, 30, {1, 0, 0, 1, 1, 1}, 0.5f, 45000, 1},
        ScoreCase{"Saltmere", Path::Forward, false, true, 50, {0, 1, 1, 1, 1, 0}, 0.5f, 45000, 1},
        ScoreCase{"Saltmere", Path::Forward, false, true, 49, {1, 1, 1, 1, 1, 1}, 0.5f, 22500, 1},
        ScoreCase{"Saltmere", Path::Forward, false, true, 50, {1, 1, 0, 1, 0, 1}, 0.5f, 11250, 1}));

// A scene that lost its main camera: examining stops at the first feature that needs it, and
// that one and every later one count as present, a tessellation below shader level 50 included.
TEST_F(GameControllerGLTest, WithoutAMainCameraTheFeaturesLeftToExamineCountAsPresent) {
    lumo::gfx::DeviceInfo device = lumo::gfx::GetDeviceInfo();
    device.graphicsShaderLevel = 30;
    lumo::gfx::SetDeviceOverride(device);
    for (const char* scene : {"Brinefall", "Saltmere"}) {
        SCOPED_TRACE(scene);
        LoadScene(scene);
        controller->notSupportsTess = 0.5f;
        lumo::Object::Destroy(&mainCamera->GetGameObject());
        world.RunFrames(1);
        GameControllerAccess access{*controller};
        access.RenderPath() = lumo::RenderingPath::DeferredShading;
        MeasureSixtyTilesPerSecond(access);
        EXPECT_EQ(access.Evaluate(), 60000);
        EXPECT_EQ(controller->Item().supportsTess, 1);
    }
}

}  // namespace
