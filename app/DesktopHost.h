#pragma once
#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "engine/host/HostActivity.h"

namespace lumo::player {

// The desktop player's own host activity: it answers the methods a phone's host would, with
// what a desktop has. Reports and progress go to a stream as plain lines.
class DesktopHost final : public host::HostActivity {
public:
    DesktopHost(std::string scoreDirectory, std::optional<int> loadType, std::FILE* output)
        : scoreDirectory(std::move(scoreDirectory)), loadType(loadType), output(output) {}

    bool Call(std::string_view method, std::span<const host::HostArgument> arguments,
              host::HostResult& result) override;

    // The scene scores handed over by lumoFinish, if it was called.
    const std::optional<std::array<float, 3>>& FinishedScores() const { return finishedScores; }
    // The report texts of every lumoResult call, in order.
    const std::vector<std::array<std::string, 3>>& Reports() const { return reports; }
    // Whether the host has taken over: the run is finished.
    bool Finished() const { return finished; }
    // When the host takes over, the player shows the results rather than quitting.
    void KeepRunningWhenFinished() { quitsWhenFinished = false; }

private:
    void Finish();

    std::string scoreDirectory;
    std::optional<int> loadType;
    std::FILE* output;
    std::optional<std::array<float, 3>> finishedScores;
    std::vector<std::array<std::string, 3>> reports;
    bool finished = false;
    bool quitsWhenFinished = true;
};

}  // namespace lumo::player
