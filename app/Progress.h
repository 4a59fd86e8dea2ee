#pragma once
#include <cstdio>
#include <string>
#include <string_view>

#include "app/RunRecorder.h"

namespace lumo::player {

// What the run is doing, for a person watching: the scene, its phase (loading, the on-screen
// flight, off-screen tiles with their count, an image test with its runs per second), the round
// when there are several, the elapsed time and an estimate of what is left of every round.
std::string ProgressText(double elapsedSeconds, std::string_view activeScene, int loadType,
                         const RunRecorder& recorder, int round, int rounds);

// On a terminal one live status line, rewritten in place; otherwise plain lines, at most one a
// second.
class Progress {
public:
    Progress(std::FILE* output, bool terminal) : output(output), terminal(terminal) {}
    void Show(double elapsedSeconds, const std::string& text);
    // Writes a line of its own to the same output, above the live line, which stays shown.
    void Line(std::string_view text);
    // Leaves the live line, so what follows starts on a line of its own.
    void End();

private:
    std::FILE* output;
    bool terminal;
    double lastLineSeconds = -1.0;
    std::string shown;
};

}  // namespace lumo::player
