#pragma once
#include <cstdio>
#include <string>
#include <string_view>

#include "app/RunRecorder.h"

namespace lumo::player {

// Where the run is, as the player sees it between frames.
struct RunPosition {
    std::string activeScene;
    std::string loadingScene;  // the scene a load under way builds; empty when none is
    int round = 1;             // counting from 1
};

// What the estimate counts: the load type's tests in every round, or under --scene only the
// tests of that scene.
struct ProgressScope {
    int loadType = 0;
    std::string onlyScene;  // empty: the whole chain
    int rounds = 1;
};

// What the run is doing, for a person watching: the scene that is up or loading, its phase
// (loading, waiting for Start, the on-screen flight, off-screen tiles with their count, an
// image test with its runs per second, a score, showing results), the round when there are
// several, the elapsed time and an estimate of what is left. `phaseStarting` says what a phase
// does before its first frame, which may take seconds (shader compiles, the first tile).
std::string ProgressText(double elapsedSeconds, const RunPosition& position,
                         const ProgressScope& scope, const RunRecorder& recorder,
                         bool phaseStarting);

// On a terminal one live status line, rewritten in place; otherwise plain lines, at most one a
// second unless a line is shown at once.
class Progress {
public:
    Progress(std::FILE* output, bool terminal) : output(output), terminal(terminal) {}
    void Show(double elapsedSeconds, const std::string& text);
    // Before a step that may take seconds, so that the wait says what it is.
    void ShowNow(double elapsedSeconds, const std::string& text);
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
