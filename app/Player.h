#pragma once
#include "app/CommandLine.h"

namespace lumo::player {

// The desktop player: a graphics context (headless or windowed), the engine on real clocks,
// and the loop that feeds it events, presents its frames and paces them.
class Player {
public:
    explicit Player(PlayerOptions playerOptions) : options(std::move(playerOptions)) {}
    // Runs until the application quits; returns the process exit code.
    int Run();

private:
    PlayerOptions options;
};

// True when a window can be opened: DISPLAY or WAYLAND_DISPLAY is set.
bool HasDisplay();

}  // namespace lumo::player
