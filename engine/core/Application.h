#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace lumo {

enum class RuntimePlatform { LinuxPlayer, WindowsPlayer, OSXPlayer, Android, IPhonePlayer };

// "LinuxPlayer", "Android", ...
std::string_view RuntimePlatformName(RuntimePlatform platform);

struct SleepTimeout {
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
};

enum class ScreenOrientation {
    Portrait,
    PortraitUpsideDown,
    LandscapeLeft,
    LandscapeRight,
    AutoRotation
};

// Process-wide application state. The player sets what it learns from the command line and
// the window; the frame loop reads the rest.
class Application {
public:
    // What a target frame rate of 0 (or less) paces to on desktop.
    static constexpr int PLATFORM_DEFAULT_FRAME_RATE = 60;

    // Default: $XDG_DATA_HOME/lumo3d, else ~/.local/share/lumo3d. Created when asked for.
    static std::string PersistentDataPath();
    // An empty path restores the default.
    static void SetPersistentDataPath(std::string directory);

    // Default: the "assets" folder beside the executable. An empty path restores it.
    static std::string StreamingAssetsPath();
    static void SetStreamingAssetsPath(std::string directory);

    // 0 means the platform default.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
    // The rate the frame loop paces to.
    static int EffectiveFrameRate();

    static void Quit();
    static bool IsQuitRequested();

    static RuntimePlatform Platform();
    // Tests pretend to be another device; nullopt restores the real platform.
    static void SetPlatformOverride(std::optional<RuntimePlatform> platform);

    // Set by the frame loop around the pause hooks.
    static bool IsPaused();
    static void SetPaused(bool paused);

    // Seconds, or SleepTimeout::NeverSleep / SleepTimeout::SystemSetting (the default).
    static int GetSleepTimeout();
    static void SetSleepTimeout(int timeout);

    // The gfx layer registers its pools; the id removes the releaser when a pool dies.
    using Releaser = std::function<void()>;
    static int AddUnusedAssetsReleaser(Releaser releaser);
    static void RemoveUnusedAssetsReleaser(int id);
    static void UnloadUnusedAssets();

    // Restores every default of Application and Screen, releasers included.
    static void ResetForTests();
};

struct ResolutionRequest {
    int width = 0;
    int height = 0;
    bool fullscreen = false;
    int preferredRefreshRate = 0;  // Hz; 0 takes the display's

    bool operator==(const ResolutionRequest&) const = default;
};

// The display as the module sees it. The player reports the current size and carries out
// resolution requests through its handler.
class Screen {
public:
    static int Width();
    static int Height();
    static void SetCurrentSize(int width, int height);

    // Records the request and hands it to the player's handler; the current size changes only
    // when the player reports the new one.
    static void SetResolution(int width, int height, bool fullscreen, int preferredRefreshRate = 0);
    static std::optional<ResolutionRequest> LastResolutionRequest();
    using ResolutionHandler = std::function<void(const ResolutionRequest&)>;
    static void SetResolutionHandler(ResolutionHandler handler);

    // The orientation asked for, AutoRotation included. Default LandscapeLeft: a desktop
    // window is landscape.
    static ScreenOrientation Orientation();
    // A fixed orientation is shown at once; AutoRotation follows the device where the flags
    // allow.
    static void SetOrientation(ScreenOrientation orientation);
    // The orientation shown now, never AutoRotation: what fixes the screen where it is.
    static ScreenOrientation CurrentOrientation();
    // Which orientations AutoRotation may turn to (all four by default). AutoRotation itself
    // is no orientation to turn to: an error naming it.
    static bool Autorotates(ScreenOrientation orientation);
    static void SetAutorotate(ScreenOrientation orientation, bool allowed);
    // How the device is held, as a phone's sensors report it; a desktop stays LandscapeLeft.
    // Tests turn it.
    static void SetDeviceOrientation(ScreenOrientation orientation);
};

}  // namespace lumo
