/*
 * Plays the whole image-test scene frame by frame and checks what leaves it: scores, log lines,
 * calls to the host, the progress and the result picture. The constructor registers the scene, and
 * Build fills it once it is loaded. RunScene picks the tests through LoadType and steps frames
 * until the report reaches the scripted host. Two clocks are at work: the stopwatch gains 100 ms
 * per frame, while the scene's waits follow engine time at 0.02 s per frame.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "../run/RunFixture.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Pictures.h"
#include "engine/gfx/Readback.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Shader.h"
#include "engine/gfx/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "image_tests/OnTestPhysX.h"
#include "run/DebugLog.h"
#include "run/SceneSettings.h"
#include "scene_benchmark/BenchmarkProfiler.h"
#include "support/GLFixture.h"
#include "support/LogCapture.h"
#include "support/ScriptedHost.h"
#include "support/TestEngine.h"

namespace {

using Kestrum::Benchmark::BenchmarkProfiler;
using Kestrum::Benchmark::OnTestPhysX;
using Kestrum::Benchmark::SceneSettings;

constexpr int SIZE = 32;

// The image-test scene with small pictures, on llvmpipe (the fragment paths). Its stopwatch
// reads 100 ms per engine frame, so a frame cycle is never short and a window lasts 30 frames.
class OnTestPhysXGLTest : public lumo::test::GLFixture {
protected:
    // Registering only stores the callback; Build runs later, when a test loads the scene, and
    // fills the pointers below.
    OnTestPhysXGLTest() {
        world.engine->Scenes().Register("PhysX", [this](lumo::SceneContent& content) {
            content.Step([this](lumo::Scene& scene) { Build(scene); });
        });
        world.engine->Scenes().Register("Welcome", [](lumo::SceneContent&) {});
        // The source counts nanoseconds, so 100'000'000 per frame is 100 ms. Tied to the frame
        // count, the scores do not depend on the speed of the machine.
        lumo::Clocks::SetMonotonicSource(
            [] { return static_cast<int64_t>(lumo::Time::FrameCount()) * 100'000'000; });
        host.Answer("lumoResult", int32_t{1});
        // The scores are static. Starting at 7 tells a score that was never written from one
        // written as 0.
        BenchmarkProfiler::fishEyeScore = 7;
        BenchmarkProfiler::blurScore = 7;
        Kestrum::Benchmark::DebugLog::enable(true);
    }
    // The log switch, the scores and the clock outlive the fixture, so they are put back for the
    // tests that follow.
    ~OnTestPhysXGLTest() override {
        Kestrum::Benchmark::DebugLog::enable(false);
        BenchmarkProfiler::fishEyeScore = 0;
        BenchmarkProfiler::blurScore = 0;
        lumo::Clocks::ResetToReal();
    }

    void Build(lumo::Scene& scene) {
        text = &scene.CreateObject("Test Name").AddComponent<lumo::ui::Text>();
        bar = &scene.CreateObject("Progress Bar").AddComponent<lumo::ui::Image>();
        image = &scene.CreateObject("Image").AddComponent<lumo::ui::Image>();
        controller = &scene.CreateObject("Controller").AddComponent<OnTestPhysX>();
        std::vector<std::byte> pixels(SIZE * SIZE * 4);
        // i / 4 is the pixel's index and i / (4 * SIZE) its row. As SIZE is even, the sum is odd
        // exactly when x + y is: pixel (1, 0) gives 1 + 0 and is bright, (1, 1) gives 33 + 1 and
        // is dark. Alpha takes the same value as the colours.
        for (std::size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = static_cast<std::byte>((i / 4 + i / (4 * SIZE)) % 2 ? 230 : 20);
        source = std::make_shared<lumo::gfx::Texture>(
            lumo::gfx::TextureDesc{.width = SIZE, .height = SIZE, .name = "checks"}, pixels);
        controller->fishEyeTexture = source;
        controller->blurTexture = source;
        controller->fishEyeFallbackMaterial =
            std::make_shared<lumo::gfx::Material>(lumo::gfx::Shader::Find("ImageFishEye"));
        controller->blurFallbackMaterial =
            std::make_shared<lumo::gfx::Material>(lumo::gfx::Shader::Find("ImageBlur"));
        controller->resultRT = std::make_shared<lumo::gfx::RenderTarget>(
            lumo::gfx::RenderTargetDesc{.width = SIZE, .height = SIZE, .name = "resultRT"});
    }

    // Runs the scene until its task has ended: the report went to the host.
    void RunScene(int32_t loadType) {
        // Set before the load, so that the scene finds its choice of tests from its first frame.
        SceneSettings::LoadType = loadType;
        world.engine->Scenes().LoadSceneAsync("PhysX");
        // The limit of 1000 frames turns a scene that never reports into a failure instead of an
        // endless loop.
        for (int frame = 0; frame < 1000 && !host.WasCalled("lumoResult"); ++frame)
            world.RunFrames(1);
        // A failed ASSERT leaves only this helper; the calling test goes on with its own checks.
        ASSERT_TRUE(host.WasCalled("lumoResult"));
        world.RunFrames(1);
    }
    std::vector<std::string> ScoreLines() const {
        std::vector<std::string> lines;
        // rfind with position 0 can match only at the start of the line, so this is a prefix test.
        for (const std::string& line : log.Texts(lumo::LogChannel::Info))
            if (line.rfind("BenchmarkProfiler.", 0) == 0) lines.push_back(line);
        return lines;
    }

    lumo::test::TestEngine world;  // resets the application: before the run's data path
    lumo::test::RunState run;
    lumo::test::ScriptedHost host;
    lumo::test::LogCapture log;
    std::shared_ptr<lumo::gfx::Texture> source;
    // These four stay null until a scene has been loaded and built.
    lumo::ui::Text* text = nullptr;
    lumo::ui::Image* bar = nullptr;
    lumo::ui::Image* image = nullptr;
    OnTestPhysX* controller = nullptr;
};

TEST_F(OnTestPhysXGLTest, WithoutTestBitsItWaitsReportsAndWritesNoScore) {
    RunScene(SceneSettings::LOADTYPE_3DPHYSX);
    EXPECT_TRUE(ScoreLines().empty());
    // Still the 7 of the constructor: a skipped test leaves its score alone instead of writing 0.
    EXPECT_EQ(BenchmarkProfiler::fishEyeScore, 7);
    EXPECT_EQ(BenchmarkProfiler::blurScore, 7);
    EXPECT_EQ(controller->MaxProgress(), 98);
    // One second, then two after the skipped blur, then the report: at 0.02 s per frame.
    EXPECT_NEAR(lumo::Time::TimeSinceSceneLoad(), 3.0, 0.1);
}

TEST_F(OnTestPhysXGLTest, TheFishEyeAloneScoresOnTheFragmentPathAndKeepsItsTarget) {
    RunScene(SceneSettings::LOADTYPE_FISHEYE);
    EXPECT_EQ(text->text, "Fish-Eye Lens");
    EXPECT_EQ(controller->MaxProgress(), 40);
    // Batches of 100 runs, one per 100 ms frame once the first came back in its own frame,
    // until 3 s have passed and one more frame: 1000 runs per second, divided by 3 here.
    EXPECT_EQ(ScoreLines(), (std::vector<std::string>{"BenchmarkProfiler.fishEyeScore: 333333, "
                                                      "times: 3100, elapsedMilliseconds: 3100"}));
    // 3100 runs in 3100 ms make 1000 per second; times 1000 and divided by 3, that is 333333 in
    // whole numbers.
    EXPECT_EQ(BenchmarkProfiler::fishEyeScore, 333333);
    EXPECT_EQ(BenchmarkProfiler::blurScore, 7);
    // The result target shows the distorted picture: not the source's checks any more.
    std::vector<std::uint8_t> result(SIZE * SIZE * 4);
    lumo::gfx::ReadPixels(*controller->resultRT, result);
    std::vector<std::uint8_t> original(SIZE * SIZE * 4);
    lumo::gfx::ReadPixels(*source, original);
    // The source has the same size and format, so the byte arrays would be equal if the picture
    // had been copied without the lens.
    EXPECT_NE(result, original);
}

// The blur's rate is 300000 / 3100 = 96.8, cut to 96 before it is multiplied by 1000 and divided
// by 5: 19200. Both windows last 3100 ms, so the fish-eye's time does not count towards the blur.
TEST_F(OnTestPhysXGLTest, BothTestsRunInOrderWithTheirBatchesAndDivisors) {
    RunScene(SceneSettings::LOADTYPE_FISHEYE | SceneSettings::LOADTYPE_BLUR);
    // The blur starts at the end of a frame with batches of 10: 30 of them in 3.1 s, 96 runs
    // per second, divided by 5.
    EXPECT_EQ(ScoreLines(),
              (std::vector<std::string>{
                  "BenchmarkProfiler.fishEyeScore: 333333, times: 3100, elapsedMilliseconds: 3100",
                  "BenchmarkProfiler.blurScore: 19200, times: 300, elapsedMilliseconds: 3100"}));
    EXPECT_EQ(text->text, "Image Blur");
    EXPECT_EQ(controller->MaxProgress(), 80);
}

TEST_F(OnTestPhysXGLTest, TheSingledOutPhoneShowsTheStoredPictureAndRecordsZeros) {
    // Starts from the real device's data and replaces only the four fields below. The override has
    // to be in place before the scene runs.
    lumo::gfx::DeviceInfo phone = lumo::gfx::GetDeviceInfo();
    phone.graphicsDeviceName = "Mali-T860";
    phone.deviceModel = "OPPO R9m";
    phone.deviceName = "R9m";
    phone.operatingSystem = "Android OS 5.1 / API-22 (LMY47I)";
    lumo::gfx::SetDeviceOverride(phone);
    const std::array<std::byte, 4> white{std::byte{255}, std::byte{255}, std::byte{255},
                                         std::byte{255}};
    auto stored = std::make_shared<lumo::gfx::Texture>(
        lumo::gfx::TextureDesc{.width = 1, .height = 1, .name = "stored"}, white);
    // The picture must be registered under this key before the scene starts, as the check on
    // image->texture expects this very object.
    lumo::gfx::Pictures::Register(OnTestPhysX::APPOINT_DEVICE_PICTURE, stored);
    RunScene(SceneSettings::LOADTYPE_FISHEYE | SceneSettings::LOADTYPE_BLUR);
    EXPECT_EQ(image->texture, stored);
    // No loop ran, so these lines carry no "times" part. The zeros are really written, since both
    // scores started at 7.
    EXPECT_EQ(ScoreLines(),
              (std::vector<std::string>{"BenchmarkProfiler.fishEyeScore: 0, elapsedMilliseconds: 0",
                                        "BenchmarkProfiler.blurScore: 0, elapsedMilliseconds: 0"}));
    EXPECT_EQ(BenchmarkProfiler::fishEyeScore, 0);
    EXPECT_EQ(BenchmarkProfiler::blurScore, 0);
    EXPECT_EQ(controller->MaxProgress(), 98);
}

TEST_F(OnTestPhysXGLTest, OnAndroidTheHostGetsTheScoreFileAndTheFinishBeforeTheReport) {
    lumo::Application::SetPlatformOverride(lumo::RuntimePlatform::Android);
    // The host's answers are scripted before the scene runs. The folder returned here comes back
    // below with "/lumo.data" added to it.
    host.Answer("getScorePath", std::string("/sdcard/kestrum"));
    host.Answer("SendLumoMessage", int32_t{0});
    host.Answer("FinishLumo");
    RunScene(SceneSettings::LOADTYPE_3DPHYSX);
    // Taken back right after the run, before the checks. This line is reached even when RunScene
    // fails, as its ASSERT returns only from the helper.
    lumo::Application::SetPlatformOverride(std::nullopt);
    std::vector<std::string> methods;
    for (const auto& call : host.Calls()) methods.push_back(call.method);
    // The whole list is compared, so an extra call or another order fails too. lumoResult comes
    // last and is what ends RunScene's loop.
    EXPECT_EQ(methods, (std::vector<std::string>{"getScorePath", "SendLumoMessage", "FinishLumo",
                                                 "lumoResult"}));
    // Index 1 is SendLumoMessage in the order checked above.
    EXPECT_EQ(host.Calls()[1].arguments,
              (std::vector<lumo::host::HostArgument>{std::string("/sdcard/kestrum/lumo.data"),
                                                     int32_t{0}}));
}

TEST_F(OnTestPhysXGLTest, PausingQuitsAndTheBarCreepsTowardsItsTarget) {
    // Loads the scene directly because RunScene would run it to its end, and this test looks at it
    // halfway.
    SceneSettings::LoadType = SceneSettings::LOADTYPE_3DPHYSX;
    world.engine->Scenes().LoadSceneAsync("PhysX");
    world.RunFrames(5);
    EXPECT_EQ(controller->CurrentProgress(), 5);  // one percent a frame
    EXPECT_FLOAT_EQ(bar->fillAmount, 0.05f);
    world.RunFrames(20);
    // Twenty more frames would make 25 at one percent each, but the bar stops at its target of 10.
    // Only 0.5 s have passed, so the first one-second wait is still going on.
    EXPECT_EQ(controller->CurrentProgress(), 10);
    world.engine->SetApplicationPaused(true);
    EXPECT_TRUE(lumo::Application::IsQuitRequested());
}

}  // namespace
