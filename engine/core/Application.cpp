/*
 * Holds the settings of Application and Screen in one process-wide State, reached through Current.
 * Most setters only record a value for others to read; SetResolution also calls the installed
 * handler, and UnloadUnusedAssets runs the registered releasers. The Screen setters that can
 * affect rotation all end in FollowDevice, which alone turns the shown orientation to the
 * device's.
 */
#include "engine/core/Application.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/Error.h"

namespace lumo {
namespace {

namespace fs = std::filesystem;

#if defined(__ANDROID__)
constexpr RuntimePlatform BUILD_PLATFORM = RuntimePlatform::Android;
#elif defined(__linux__)
constexpr RuntimePlatform BUILD_PLATFORM = RuntimePlatform::LinuxPlayer;
#else
#error "lumo3d builds for Linux and Android"
#endif

// Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight: the orientations AutoRotation
// turns between.
constexpr int AUTOROTATE_TARGETS = 4;

// Maps an orientation to its slot in `autorotates` by its enum value. AutoRotation has the value
// 4, just past the last slot, and is refused. A new orientation must therefore stand before it in
// the enum, with AUTOROTATE_TARGETS raised to match.
int AutorotateIndex(ScreenOrientation orientation) {
    const int index = static_cast<int>(orientation);
    LUMO_CHECK(index >= 0 && index < AUTOROTATE_TARGETS,
               "Screen: AutoRotation is no orientation to rotate to");
    return index;
}

// The initialisers here are the defaults that ResetForTests restores, so a new field needs one
// too.
struct State {
    std::string persistentDataPath;
    std::string streamingAssetsPath;
    int targetFrameRate = 0;
    bool quitRequested = false;
    std::optional<RuntimePlatform> platformOverride;
    bool paused = false;
    int sleepTimeout = SleepTimeout::SystemSetting;
    std::vector<std::pair<int, Application::Releaser>> releasers;
    int nextReleaserId = 1;

    int screenWidth = 0;
    int screenHeight = 0;
    std::optional<ResolutionRequest> lastResolutionRequest;
    Screen::ResolutionHandler resolutionHandler;

    ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
    // What the screen shows now; never AutoRotation, since its writers exclude that value.
    ScreenOrientation shownOrientation = ScreenOrientation::LandscapeLeft;
    ScreenOrientation deviceOrientation = ScreenOrientation::LandscapeLeft;
    std::array<bool, AUTOROTATE_TARGETS> autorotates{true, true, true, true};
};

// A function-local static is built on the first call, so static initialisers elsewhere may already
// use it.
State& Current() {
    static State state;
    return state;
}

fs::path DefaultPersistentDataPath() {
    // XDG asks to ignore a relative XDG_DATA_HOME.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && fs::path(dataHome).is_absolute()) return fs::path(dataHome) / "lumo3d";
    const char* home = std::getenv("HOME");
    // An empty HOME is refused as well: it would yield a relative path, and the data would land
    // under the working directory.
    LUMO_CHECK(home && *home, "Application: neither XDG_DATA_HOME nor HOME is set");
    return fs::path(home) / ".local/share/lumo3d";
}

fs::path DefaultStreamingAssetsPath() {
    std::error_code error;
    // The link names the running binary, so the result does not depend on the working directory.
    // The error_code overload lets the check below report a failure in its own words.
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    LUMO_CHECK(!error, "Application: cannot resolve /proc/self/exe: " + error.message());
    return executable.parent_path() / "assets";
}

}  // namespace

std::string_view RuntimePlatformName(RuntimePlatform platform) {
    switch (platform) {
        case RuntimePlatform::LinuxPlayer: return "LinuxPlayer";
        case RuntimePlatform::WindowsPlayer: return "WindowsPlayer";
        case RuntimePlatform::OSXPlayer: return "OSXPlayer";
        case RuntimePlatform::Android: return "Android";
        case RuntimePlatform::IPhonePlayer: return "IPhonePlayer";
    }
    // Reached only by a value cast from outside the enum. The switch has no default, so compilers
    // can warn when a new enumerator lacks a case.
    Fail("RuntimePlatformName: unknown platform " + std::to_string(static_cast<int>(platform)));
}

std::string Application::PersistentDataPath() {
    const std::string& chosen = Current().persistentDataPath;
    const fs::path directory = chosen.empty() ? DefaultPersistentDataPath() : fs::path(chosen);
    std::error_code error;
    // An existing directory is no error, so this can run on each call, and a directory deleted in
    // the meantime comes back.
    fs::create_directories(directory, error);
    LUMO_CHECK(!error, "Application: cannot create the persistent data directory " +
                           directory.string() + ": " + error.message());
    return directory.string();
}

void Application::SetPersistentDataPath(std::string directory) {
    Current().persistentDataPath = std::move(directory);
}

std::string Application::StreamingAssetsPath() {
    const std::string& chosen = Current().streamingAssetsPath;
    // Unlike the persistent data path, this one is neither created nor checked for existence.
    return chosen.empty() ? DefaultStreamingAssetsPath().string() : chosen;
}

void Application::SetStreamingAssetsPath(std::string directory) {
    Current().streamingAssetsPath = std::move(directory);
}

int Application::TargetFrameRate() { return Current().targetFrameRate; }
void Application::SetTargetFrameRate(int framesPerSecond) {
    Current().targetFrameRate = framesPerSecond;
}

int Application::EffectiveFrameRate() {
    const int target = Current().targetFrameRate;
    // Negative targets count as unset too: -1 gives 60, while 30 stays 30.
    return target > 0 ? target : PLATFORM_DEFAULT_FRAME_RATE;
}

// Only raises a flag for the frame loop to poll. Nothing but ResetForTests lowers it again.
void Application::Quit() { Current().quitRequested = true; }
bool Application::IsQuitRequested() { return Current().quitRequested; }

RuntimePlatform Application::Platform() {
    return Current().platformOverride.value_or(BUILD_PLATFORM);
}

void Application::SetPlatformOverride(std::optional<RuntimePlatform> platform) {
    Current().platformOverride = platform;
}

bool Application::IsPaused() { return Current().paused; }
void Application::SetPaused(bool paused) { Current().paused = paused; }

int Application::GetSleepTimeout() { return Current().sleepTimeout; }
void Application::SetSleepTimeout(int timeout) { Current().sleepTimeout = timeout; }

int Application::AddUnusedAssetsReleaser(Releaser releaser) {
    State& state = Current();
    // Ids count up and are not handed out again before ResetForTests, so removing the same id
    // twice does nothing.
    const int id = state.nextReleaserId++;
    state.releasers.emplace_back(id, std::move(releaser));
    return id;
}

void Application::RemoveUnusedAssetsReleaser(int id) {
    std::erase_if(Current().releasers, [id](const auto& entry) { return entry.first == id; });
}

void Application::UnloadUnusedAssets() {
    // Runs in order of registration over the live vector: a releaser must not add or remove
    // releasers, which would invalidate the iteration.
    for (const auto& [id, releaser] : Current().releasers) releaser();
}

void Application::ResetForTests() { Current() = State{}; }

int Screen::Width() { return Current().screenWidth; }
int Screen::Height() { return Current().screenHeight; }

void Screen::SetCurrentSize(int width, int height) {
    Current().screenWidth = width;
    Current().screenHeight = height;
}

void Screen::SetResolution(int width, int height, bool fullscreen, int preferredRefreshRate) {
    State& state = Current();
    // Stored before the handler runs, so LastResolutionRequest already answers with it there. A
    // negative refresh rate becomes 0, the display's own. Without a handler the request is only
    // recorded, and a handler installed later is not given it.
    state.lastResolutionRequest =
        ResolutionRequest{width, height, fullscreen, std::max(preferredRefreshRate, 0)};
    if (state.resolutionHandler) state.resolutionHandler(*state.lastResolutionRequest);
}

std::optional<ResolutionRequest> Screen::LastResolutionRequest() {
    return Current().lastResolutionRequest;
}

void Screen::SetResolutionHandler(ResolutionHandler handler) {
    Current().resolutionHandler = std::move(handler);
}

namespace {

// Under AutoRotation the screen turns to the device where that is allowed, else stays.
void FollowDevice(State& state) {
    // deviceOrientation was checked when it was set, so the index is valid here. Where the flag
    // forbids the turn, the last shown orientation stays.
    if (state.orientation == ScreenOrientation::AutoRotation &&
        state.autorotates[AutorotateIndex(state.deviceOrientation)])
        state.shownOrientation = state.deviceOrientation;
}

}  // namespace

ScreenOrientation Screen::Orientation() { return Current().orientation; }

void Screen::SetOrientation(ScreenOrientation orientation) {
    State& state = Current();
    state.orientation = orientation;
    // A fixed orientation ignores the autorotate flags. A switch to AutoRotation leaves the shown
    // one to FollowDevice, which may turn it at once.
    if (orientation != ScreenOrientation::AutoRotation) state.shownOrientation = orientation;
    FollowDevice(state);
}

ScreenOrientation Screen::CurrentOrientation() { return Current().shownOrientation; }

bool Screen::Autorotates(ScreenOrientation orientation) {
    return Current().autorotates[AutorotateIndex(orientation)];
}

void Screen::SetAutorotate(ScreenOrientation orientation, bool allowed) {
    State& state = Current();
    // Takes effect immediately under AutoRotation: with the device held in Portrait and the screen
    // kept in LandscapeLeft, allowing Portrait turns it. Forbidding the orientation the device is
    // held in leaves the screen where it is.
    state.autorotates[AutorotateIndex(orientation)] = allowed;
    FollowDevice(state);
}

void Screen::SetDeviceOrientation(ScreenOrientation orientation) {
    State& state = Current();
    // The cast there and back only adds the range check, which keeps AutoRotation out. The value
    // is stored under a fixed orientation too, ready for a later switch to AutoRotation.
    state.deviceOrientation = static_cast<ScreenOrientation>(AutorotateIndex(orientation));
    FollowDevice(state);
}

}  // namespace lumo
