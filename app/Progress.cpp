#include "app/Progress.h"

#include <algorithm>
#include <cmath>

#include "run/SceneSettings.h"

namespace lumo::player {
namespace {

using Kestrum::Benchmark::RunObserver;
using Kestrum::Benchmark::SceneSettings;

// About how long each test takes on a desktop, loading included: the estimate's basis.
struct Nominal {
    int loadTypeBit;
    const char* name;
    double seconds;
};
constexpr Nominal NOMINAL[] = {
    {SceneSettings::LOADTYPE_BRINEFALL, "Brinefall", 45.0},
    {SceneSettings::LOADTYPE_SALTMERE, "Saltmere", 45.0},
    {SceneSettings::LOADTYPE_FISHEYE, "fishEyeScore", 5.0},
    {SceneSettings::LOADTYPE_BLUR, "blurScore", 7.0},
};

double RemainingSeconds(int loadType, const RunRecorder& recorder, int round, int rounds) {
    double remaining = 0.0;
    double wholeRound = 0.0;
    for (const Nominal& test : NOMINAL) {
        if (!(loadType & test.loadTypeBit)) continue;
        wholeRound += test.seconds;
        const auto record = std::find_if(recorder.Tests().begin(), recorder.Tests().end(),
                                         [&](const TestRecord& r) { return r.name == test.name; });
        const bool running = recorder.Running() && recorder.Running()->name == test.name;
        if (running)
            remaining += std::max(test.seconds - recorder.RunningSeconds(), 0.0);
        else if (record == recorder.Tests().end() ||
                 static_cast<int>(record->roundScores.size()) < round)
            remaining += test.seconds;
    }
    return remaining + wholeRound * std::max(rounds - round, 0);
}

std::string Phase(const TestRecord& test) {
    switch (test.phase) {
        case RunObserver::Phase::OnScreen: return "on-screen flight";
        case RunObserver::Phase::OffScreen:
            return "off-screen tiles " + std::to_string(test.tiles.size());
        case RunObserver::Phase::ImageTest: {
            const double perSecond =
                test.windowMilliseconds > 0 ? test.runs * 1000.0 / test.windowMilliseconds : 0.0;
            return "image test " + test.name + ", " +
                   std::to_string(static_cast<long>(std::lround(perSecond))) + " runs/s";
        }
    }
    return {};
}

}  // namespace

std::string ProgressText(double elapsedSeconds, std::string_view activeScene, int loadType,
                         const RunRecorder& recorder, int round, int rounds) {
    const TestRecord* running = recorder.Running();
    const std::string phase = running ? Phase(*running) : "loading";
    const std::string roundText =
        rounds > 1 ? "round " + std::to_string(round) + " of " + std::to_string(rounds) + " | "
                   : std::string();
    const double remaining = RemainingSeconds(loadType, recorder, round, rounds);
    return std::string(activeScene) + ": " + phase + " | " + roundText +
           std::to_string(static_cast<long>(elapsedSeconds)) + " s elapsed, about " +
           std::to_string(static_cast<long>(std::ceil(remaining))) + " s left";
}

void Progress::Show(double elapsedSeconds, const std::string& text) {
    if (terminal) {
        if (text == shown) return;
        std::fprintf(output, "\r%s\033[K", text.c_str());
        shown = text;
    } else {
        if (lastLineSeconds >= 0.0 && elapsedSeconds - lastLineSeconds < 1.0) return;
        std::fprintf(output, "lumo3d: progress: %s\n", text.c_str());
        lastLineSeconds = elapsedSeconds;
    }
    std::fflush(output);
}

void Progress::Line(std::string_view text) {
    if (terminal && !shown.empty()) std::fputs("\r\033[K", output);
    std::fwrite(text.data(), 1, text.size(), output);
    std::fputc('\n', output);
    if (terminal && !shown.empty()) std::fprintf(output, "%s\033[K", shown.c_str());
    std::fflush(output);
}

void Progress::End() {
    if (terminal && !shown.empty()) std::fputs("\n", output);
    shown.clear();
}

}  // namespace lumo::player
