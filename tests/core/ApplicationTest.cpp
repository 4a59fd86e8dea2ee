/*
 * Checks the process-wide settings behind Application and Screen: platform, paths, frame rate,
 * asset releasers, resolution requests and orientation. These are static, so a value set in one
 * test would still be there in the next; the fixture resets them after each test. Several tests
 * call a setter and then read both the raw setting and the value derived from it, such as the
 * target and the effective frame rate. The path test also changes environment variables and puts
 * them back through a scoped guard.
 */
#include "engine/core/Application.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Error.h"

namespace lumo {
namespace {

namespace fs = std::filesystem;

// TearDown runs even when an assertion has failed, so overrides and registered callbacks do not
// carry over into the next test.
class ApplicationTest : public ::testing::Test {
protected:
    void TearDown() override { Application::ResetForTests(); }
};

// Restores an environment variable when the test ends.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name(name) {
        // The old value is copied into a string before setenv, since the pointer from getenv may
        // no longer be valid once the variable changes.
        if (const char* old = std::getenv(name)) previous = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        // A variable that was unset is removed again instead of being set to an empty string,
        // because the two can mean different things to whoever reads it.
        if (previous)
            setenv(name, previous->c_str(), 1);
        else
            unsetenv(name);
    }

private:
    // Holds the caller's pointer without copying the text, so the name must outlive the guard; the
    // tests pass string literals.
    const char* name;
    std::optional<std::string> previous;
};

TEST_F(ApplicationTest, PlatformOverrideStandsInForTheBuildPlatform) {
    EXPECT_EQ(Application::Platform(), RuntimePlatform::LinuxPlayer);
    Application::SetPlatformOverride(RuntimePlatform::Android);
    EXPECT_EQ(Application::Platform(), RuntimePlatform::Android);
    Application::SetPlatformOverride(std::nullopt);
    EXPECT_EQ(Application::Platform(), RuntimePlatform::LinuxPlayer);
    // A second override is left in place on purpose, so that the reset has something to clear.
    Application::SetPlatformOverride(RuntimePlatform::IPhonePlayer);
    Application::ResetForTests();
    EXPECT_EQ(Application::Platform(), RuntimePlatform::LinuxPlayer);
}

TEST_F(ApplicationTest, PlatformNames) {
    const std::pair<RuntimePlatform, const char*> names[] = {
        {RuntimePlatform::LinuxPlayer, "LinuxPlayer"},
        {RuntimePlatform::WindowsPlayer, "WindowsPlayer"},
        {RuntimePlatform::OSXPlayer, "OSXPlayer"},
        {RuntimePlatform::Android, "Android"},
        {RuntimePlatform::IPhonePlayer, "IPhonePlayer"},
    };
    for (const auto& [platform, name] : names) EXPECT_EQ(RuntimePlatformName(platform), name);
}

// Moves the settings away from their defaults, resets, and compares. The two counters show whether
// callbacks registered before the reset are still reachable after it.
TEST_F(ApplicationTest, ResetForTestsRestoresEveryDefault) {
    int released = 0;
    int resolutionCalls = 0;
    Application::SetPersistentDataPath("/nonexistent/data");
    Application::SetStreamingAssetsPath("/nonexistent/assets");
    Application::SetTargetFrameRate(20);
    Application::Quit();
    Application::SetPaused(true);
    Application::SetSleepTimeout(SleepTimeout::NeverSleep);
    Screen::SetOrientation(ScreenOrientation::AutoRotation);
    Screen::SetAutorotate(ScreenOrientation::Portrait, false);
    Screen::SetDeviceOrientation(ScreenOrientation::LandscapeRight);
    Application::AddUnusedAssetsReleaser([&] { ++released; });
    Screen::SetCurrentSize(800, 600);
    Screen::SetResolutionHandler([&](const ResolutionRequest&) { ++resolutionCalls; });
    Screen::SetResolution(1024, 768, true);
    // Proves the handler was really connected before the reset; otherwise an unchanged count at
    // the end would mean nothing.
    ASSERT_EQ(resolutionCalls, 1);

    Application::ResetForTests();

    // The default depends on where the executable lies, so the check is that the override is gone
    // and not what replaced it.
    EXPECT_NE(Application::StreamingAssetsPath(), "/nonexistent/assets");
    EXPECT_EQ(Application::TargetFrameRate(), 0);
    EXPECT_EQ(Application::EffectiveFrameRate(), Application::PLATFORM_DEFAULT_FRAME_RATE);
    EXPECT_FALSE(Application::IsQuitRequested());
    EXPECT_FALSE(Application::IsPaused());
    EXPECT_EQ(Application::GetSleepTimeout(), SleepTimeout::SystemSetting);
    EXPECT_EQ(Screen::Orientation(), ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(Screen::CurrentOrientation(), ScreenOrientation::LandscapeLeft);
    EXPECT_TRUE(Screen::Autorotates(ScreenOrientation::Portrait));
    EXPECT_EQ(Screen::Width(), 0);
    EXPECT_EQ(Screen::Height(), 0);
    // Has to come before the SetResolution call below, which records a new request.
    EXPECT_EQ(Screen::LastResolutionRequest(), std::nullopt);
    // Both callbacks are provoked again after the reset. The releaser count stays 0 and the
    // handler count stays at the 1 from before, so neither is registered any more.
    Application::UnloadUnusedAssets();
    Screen::SetResolution(640, 480, false);
    EXPECT_EQ(released, 0);
    EXPECT_EQ(resolutionCalls, 1);
}

TEST_F(ApplicationTest, TargetFrameRateOfZeroPacesToThePlatformDefault) {
    // Pairs of target and resulting pace: 0 and -1 both give 60, while positive targets pass
    // through unchanged, 144 included.
    const std::pair<int, int> cases[] = {{0, 60}, {-1, 60}, {20, 20}, {60, 60}, {144, 144}};
    for (const auto& [target, paced] : cases) {
        Application::SetTargetFrameRate(target);
        // The getter returns the target as it was set, -1 included; the fallback to 60 appears in
        // the effective rate alone.
        EXPECT_EQ(Application::TargetFrameRate(), target);
        EXPECT_EQ(Application::EffectiveFrameRate(), paced) << target;
    }
}

TEST_F(ApplicationTest, PersistentDataPathFollowsXdgThenHomeAndIsCreated) {
    // The process id keeps test processes running at the same time out of each other's folders,
    // and remove_all clears what an earlier run with the same id may have left.
    const fs::path root = fs::temp_directory_path() / ("lumo-app-" + std::to_string(getpid()));
    fs::remove_all(root);
    // HOME stays redirected for the whole test, while XDG_DATA_HOME changes per block and is
    // restored at the end of each. The path is asked for again without a reset in between, so it
    // has to follow the environment at each call until one is set explicitly.
    const ScopedEnv home("HOME", (root / "home").string());
    {
        const ScopedEnv xdg("XDG_DATA_HOME", (root / "xdg").string());
        EXPECT_EQ(Application::PersistentDataPath(), (root / "xdg/lumo3d").string());
    }
    {
        // A relative XDG_DATA_HOME is passed over and the folder under HOME is used instead.
        const ScopedEnv relativeXdg("XDG_DATA_HOME", "relative/ignored");
        EXPECT_EQ(Application::PersistentDataPath(), (root / "home/.local/share/lumo3d").string());
    }
    Application::SetPersistentDataPath((root / "chosen").string());
    EXPECT_EQ(Application::PersistentDataPath(), (root / "chosen").string());

    // Nothing in the test creates these folders itself, so their existence shows that setting or
    // asking for the path did.
    for (const char* created : {"xdg/lumo3d", "home/.local/share/lumo3d", "chosen"})
        EXPECT_TRUE(fs::is_directory(root / created)) << created;
    fs::remove_all(root);
}

TEST_F(ApplicationTest, StreamingAssetsAreTheAssetsBesideTheExecutable) {
    const fs::path assets = Application::StreamingAssetsPath();
    EXPECT_EQ(assets.filename(), "assets");
    EXPECT_TRUE(fs::is_directory(assets)) << assets;
    Application::SetStreamingAssetsPath("/elsewhere/assets");
    EXPECT_EQ(Application::StreamingAssetsPath(), "/elsewhere/assets");
}

TEST_F(ApplicationTest, UnloadUnusedAssetsCallsEveryRegisteredReleaser) {
    std::vector<int> calls;
    Application::AddUnusedAssetsReleaser([&] { calls.push_back(1); });
    // Registration returns an id, and removal takes that id. Taking out the middle one of three
    // shows that its neighbours stay and keep their order.
    const int removed = Application::AddUnusedAssetsReleaser([&] { calls.push_back(2); });
    Application::AddUnusedAssetsReleaser([&] { calls.push_back(3); });
    Application::RemoveUnusedAssetsReleaser(removed);
    Application::UnloadUnusedAssets();
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
}

TEST_F(ApplicationTest, ResolutionRequestIsRecordedAndHandedToThePlayer) {
    std::optional<ResolutionRequest> handled;
    // With no handler set yet, the request is still recorded.
    Screen::SetResolution(1280, 720, false);
    EXPECT_EQ(Screen::LastResolutionRequest(), (ResolutionRequest{1280, 720, false}));
    Screen::SetResolutionHandler([&](const ResolutionRequest& request) { handled = request; });
    // Gives the screen a known size, so that the later 2400 by 1080 request can be seen to leave
    // it alone.
    Screen::SetCurrentSize(800, 600);
    Screen::SetResolution(2400, 1080, true, 60);
    EXPECT_EQ(handled, (ResolutionRequest{2400, 1080, true, 60}));
    EXPECT_EQ(Screen::LastResolutionRequest(), handled);
    EXPECT_EQ(Screen::Width(), 800) << "the size changes when the player reports it";
    EXPECT_EQ(Screen::Height(), 600);
}

TEST_F(ApplicationTest, ANegativeRefreshRateAsksForTheDisplaysOwn) {
    Screen::SetResolution(1600, 720, true, -5);
    // The -5 is stored as 0.
    EXPECT_EQ(Screen::LastResolutionRequest(), (ResolutionRequest{1600, 720, true, 0}));
}

// The gyroscope camera fixes the screen where it is shown now and later lets it rotate again.
TEST_F(ApplicationTest, AutoRotationFollowsTheDeviceWhereItsFlagsAllow) {
    using enum ScreenOrientation;
    // The orientation starts fixed at LandscapeLeft, so turning the device changes nothing
    // visible, but the turn is remembered: switching to AutoRotation below shows Portrait without
    // a new device report.
    Screen::SetDeviceOrientation(Portrait);
    EXPECT_EQ(Screen::CurrentOrientation(), LandscapeLeft) << "a fixed orientation stays";

    Screen::SetOrientation(AutoRotation);
    EXPECT_EQ(Screen::Orientation(), AutoRotation);
    EXPECT_EQ(Screen::CurrentOrientation(), Portrait);
    Screen::SetAutorotate(LandscapeRight, false);
    Screen::SetDeviceOrientation(LandscapeRight);
    EXPECT_EQ(Screen::CurrentOrientation(), Portrait) << "LandscapeRight is not allowed";
    // Allowing the orientation takes effect at once, because the device was already reported as
    // LandscapeRight while that was disallowed.
    Screen::SetAutorotate(LandscapeRight, true);
    EXPECT_EQ(Screen::CurrentOrientation(), LandscapeRight);

    // Setting the current orientation as the fixed one ends auto-rotation at LandscapeRight. The
    // following turn to PortraitUpsideDown is held back until AutoRotation is set again.
    Screen::SetOrientation(Screen::CurrentOrientation());
    Screen::SetDeviceOrientation(PortraitUpsideDown);
    EXPECT_EQ(Screen::Orientation(), LandscapeRight);
    EXPECT_EQ(Screen::CurrentOrientation(), LandscapeRight);
    Screen::SetOrientation(AutoRotation);
    EXPECT_EQ(Screen::CurrentOrientation(), PortraitUpsideDown);
}

TEST_F(ApplicationTest, AutoRotationIsNoOrientationToRotateTo) {
    // The inner catch compares the message and then rethrows, since EXPECT_THROW needs the
    // exception to leave the block to see its type.
    EXPECT_THROW(
        {
            try {
                Screen::SetAutorotate(ScreenOrientation::AutoRotation, true);
            } catch (const Error& error) {
                EXPECT_STREQ(error.what(), "Screen: AutoRotation is no orientation to rotate to");
                throw;
            }
        },
        Error);
}

}  // namespace
}  // namespace lumo
