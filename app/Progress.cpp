/*
 * Builds the status text a person watches during a run and writes it to the output. ProgressText
 * describes the running test if the recorder has one and otherwise falls back to the active or
 * loading scene, then adds the round, the elapsed time and an estimate worked out from a table of
 * nominal test times. Progress knows nothing of tests: it takes finished text, decides whether to
 * write it, and remembers what it showed last. Line and End depend on that memory to put other
 * output around the live line without mixing the two.
 */
#include "app/Progress.h"

#include <algorithm>
#include <cmath>

#include "app/ResultsScreen.h"
#include "app/TestNames.h"
#include "run/SceneSettings.h"

namespace lumo::player {
namespace {

using Kestrum::Benchmark::RunObserver;
using Kestrum::Benchmark::SceneSettings;

// About how long each test takes on a desktop, loading included: the estimate's basis.
struct Nominal {
    int loadTypeBit;
    const char* name;
    std::string_view scene;
    double seconds;
};
// The names must equal TestRecord::name, because RemainingSeconds matches records by them; a test
// with another name would count as not yet run. The table also decides, through HoldsTest, which
// scenes have tests at all.
constexpr Nominal NOMINAL[] = {
    {SceneSettings::LOADTYPE_BRINEFALL, "Brinefall", SceneSettings::SCENE_BRINEFALL, 45.0},
    {SceneSettings::LOADTYPE_SALTMERE, "Saltmere", SceneSettings::SCENE_SALTMERE, 45.0},
    {SceneSettings::LOADTYPE_FISHEYE, "fishEyeScore", SceneSettings::SCENE_PHYSX, 5.0},
    {SceneSettings::LOADTYPE_BLUR, "blurScore", SceneSettings::SCENE_PHYSX, 7.0},
};

// Adds up what is left of this round, then whole rounds for those still to come. With only
// Brinefall and Saltmere selected, two rounds, and Brinefall 15 s into round 1, this round has 30
// + 45 = 75 s left, the next adds 90, and the result is 165.
double RemainingSeconds(const ProgressScope& scope, const RunRecorder& recorder, int round) {
    double remaining = 0.0;
    double wholeRound = 0.0;
    for (const Nominal& test : NOMINAL) {
        if (!(scope.loadType & test.loadTypeBit)) continue;
        if (!scope.onlyScene.empty() && scope.onlyScene != test.scene) continue;
        wholeRound += test.seconds;
        const auto record = std::find_if(recorder.Tests().begin(), recorder.Tests().end(),
                                         [&](const TestRecord& r) { return r.name == test.name; });
        const bool running = recorder.Running() && recorder.Running()->name == test.name;
        // A test that overruns its nominal time counts as 0 and never shortens the estimate of the
        // others. One that is not running is still ahead if it has no record or fewer scores than
        // the current round; with a score for this round it adds nothing.
        if (running)
            remaining += std::max(test.seconds - recorder.RunningSeconds(), 0.0);
        else if (record == recorder.Tests().end() ||
                 static_cast<int>(record->roundScores.size()) < round)
            remaining += test.seconds;
    }
    return remaining + wholeRound * std::max(scope.rounds - round, 0);
}

// A scene that holds no test (the demo) just runs.
bool HoldsTest(std::string_view scene) {
    return std::any_of(std::begin(NOMINAL), std::end(NOMINAL),
                       [scene](const Nominal& test) { return test.scene == scene; });
}

// The view may point into the record's own name, so it must not outlive the record.
std::string_view SceneOf(const TestRecord& test) {
    return test.imageTest ? SceneSettings::SCENE_PHYSX : std::string_view(test.name);
}

std::string RunningPhase(const TestRecord& test, bool starting) {
    switch (test.phase) {
        case RunObserver::Phase::OnScreen:
            return starting ? "on-screen flight, first frame: compiling shaders"
                            : "on-screen flight";
        case RunObserver::Phase::OffScreen:
            return starting ? "off-screen tiles: starting"
                            : "off-screen tiles " + std::to_string(test.tiles.size());
        case RunObserver::Phase::ImageTest: {
            if (starting) return TestLabel(test.name) + ": starting";
            // Before any window time is recorded the rate is 0 rather than a division by zero. For
            // example, 450 runs in 1500 ms show as 300 runs/s.
            const double perSecond =
                test.windowMilliseconds > 0 ? test.runs * 1000.0 / test.windowMilliseconds : 0.0;
            return TestLabel(test.name) + ", " +
                   std::to_string(static_cast<long>(std::lround(perSecond))) + " runs/s";
        }
    }
    return {};
}

// The test of the scene that finished last in this round, if any.
const TestRecord* LastScored(const RunRecorder& recorder, std::string_view scene, int round) {
    // Later records overwrite earlier ones, so the last match in the recorder's order wins.
    // Requiring a score for this round keeps the previous round's score from showing while the
    // scene prepares again.
    const TestRecord* last = nullptr;
    for (const TestRecord& test : recorder.Tests())
        if (test.finished && SceneOf(test) == scene &&
            static_cast<int>(test.roundScores.size()) >= round)
            last = &test;
    return last;
}

bool IsLoadingScene(std::string_view scene) {
    return scene == SceneSettings::SCENE_LOADINGBRINEFALL ||
           scene == SceneSettings::SCENE_LOADINGSALTMERE;
}

// "Scene: phase" while no test runs: what is loading, or what the scene is waiting for.
std::string IdleLabel(const RunPosition& position, const RunRecorder& recorder) {
    // The order of the checks matters: a load under way is reported before the scene that is still
    // active, and an empty scene name must be handled before it is used as a label.
    const std::string_view active = position.activeScene;
    if (IsLoadingScene(active)) return std::string(active) + ": loading";
    if (!position.loadingScene.empty())
        return std::string(SceneLabel(position.loadingScene)) + ": loading";
    if (active == SceneSettings::SCENE_WELCOME) return std::string(active) + ": waiting for Start";
    if (active == RESULTS_SCREEN) return std::string(active) + ": showing results";
    if (active.empty()) return "starting";
    const std::string label(SceneLabel(active));
    if (!HoldsTest(active)) return label + ": running";
    // Between tests the scene shows its latest score of this round, or "preparing" until there is
    // one. An image test's score carries the test's label too, since several of them share a
    // scene.
    const TestRecord* scored = LastScored(recorder, active, position.round);
    if (!scored) return label + ": preparing";
    const std::string score = "scored " + std::to_string(scored->score);
    return label + ": " + (scored->imageTest ? TestLabel(scored->name) + " " + score : score);
}

}  // namespace

std::string ProgressText(double elapsedSeconds, const RunPosition& position,
                         const ProgressScope& scope, const RunRecorder& recorder,
                         bool phaseStarting) {
    const TestRecord* running = recorder.Running();
    const std::string label = running ? std::string(SceneLabel(SceneOf(*running))) + ": " +
                                            RunningPhase(*running, phaseStarting)
                                      : IdleLabel(position, recorder);
    // A single round needs no counter, so the text then goes straight from the label to the
    // elapsed time.
    const std::string roundText = scope.rounds > 1
                                      ? "round " + std::to_string(position.round) + " of " +
                                            std::to_string(scope.rounds) + " | "
                                      : std::string();
    const std::string elapsed = label + " | " + roundText +
                                std::to_string(static_cast<long>(elapsedSeconds)) + " s elapsed";
    // A run limited to a scene without tests matches nothing in the table, and its estimate would
    // read 0 s from the start, so it is left out.
    if (!scope.onlyScene.empty() && !HoldsTest(scope.onlyScene)) return elapsed;
    const double remaining = RemainingSeconds(scope, recorder, position.round);
    // Elapsed time is cut to whole seconds and the estimate rounded up: 75.9 s elapsed with 12.2 s
    // left reads "75 s elapsed, about 13 s left".
    return elapsed + ", about " + std::to_string(static_cast<long>(std::ceil(remaining))) +
           " s left";
}

void Progress::Show(double elapsedSeconds, const std::string& text) {
    if (terminal) {
        if (text == shown) return;
        // The carriage return goes back to the start of the line, and the escape sequence erases
        // what a longer previous text would leave to the right.
        std::fprintf(output, "\r%s\033[K", text.c_str());
        shown = text;
    } else {
        // A negative lastLineSeconds means that nothing holds the next line back. After a line at
        // 10.0 s, one at 10.6 s is dropped and one at 11.0 s is written.
        if (lastLineSeconds >= 0.0 && elapsedSeconds - lastLineSeconds < 1.0) return;
        std::fprintf(output, "lumo3d: progress: %s\n", text.c_str());
        lastLineSeconds = elapsedSeconds;
    }
    // The live line has no newline, so without a flush it could stay in the stream's buffer.
    std::fflush(output);
}

void Progress::ShowNow(double elapsedSeconds, const std::string& text) {
    // Lifts only the one-second limit of plain lines; on a terminal a text equal to the one shown
    // is still skipped.
    lastLineSeconds = -1.0;
    Show(elapsedSeconds, text);
}

void Progress::Line(std::string_view text) {
    // Erases the live line, writes the text in its place and draws the live line again below it.
    // With nothing shown, the text is written as a plain line.
    if (terminal && !shown.empty()) std::fputs("\r\033[K", output);
    std::fwrite(text.data(), 1, text.size(), output);
    std::fputc('\n', output);
    if (terminal && !shown.empty()) std::fprintf(output, "%s\033[K", shown.c_str());
    std::fflush(output);
}

void Progress::End() {
    if (terminal && !shown.empty()) std::fputs("\n", output);
    // Forgetting the text stops Line from drawing it again, and lets a later Show write even the
    // same text.
    shown.clear();
}

}  // namespace lumo::player
