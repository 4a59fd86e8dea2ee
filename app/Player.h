#pragma once
#include "app/CommandLine.h"
#include "app/RunLog.h"

namespace lumo::player {

// The desktop player: a graphics context (headless or windowed), the engine on real clocks,
// and the loop that feeds it events, presents its frames and paces them. Its data directory is
// set and its log open before it runs.
class Player {
public:
    Player(PlayerOptions playerOptions, RunLog& log)
        : options(std::move(playerOptions)), runLog(log) {}
    // Runs until the application quits; returns the process exit code.
    int Run();

private:
    PlayerOptions options;
    RunLog& runLog;
};

// True when a window can be opened: DISPLAY or WAYLAND_DISPLAY is set.
bool HasDisplay();

}  // namespace lumo::player
