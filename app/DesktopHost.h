#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/host/HostActivity.h"

namespace lumo::player {

// The desktop player's own host activity: it answers the methods a phone's host would, with
// what a desktop has. Reports and progress go to the engine's log as plain lines.
class DesktopHost final : public host::HostActivity {
public:
    DesktopHost(std::string scoreDirectory, std::optional<int> loadType)
        : scoreDirectory(std::move(scoreDirectory)), loadType(loadType) {}

    bool Call(std::string_view method, std::span<const host::HostArgument> arguments,
              host::HostResult& result) override;

    // The scene scores handed over by lumoFinish, if it was called.
    const std::optional<std::array<float, 3>>& FinishedScores() const { return finishedScores; }
    // The report texts of every lumoResult call, in order.
    const std::vector<std::array<std::string, 3>>& Reports() const { return reports; }
    // Whether the host has taken over after the last round: the run is finished.
    bool Finished() const { return roundEnded && roundsFinished == rounds; }
    // When the host takes over, the player shows the results rather than quitting.
    void KeepRunningWhenFinished() { quitsWhenFinished = false; }

    // The host runs the chain this many times; each round ends as a run does.
    void SetRounds(int count) { rounds = count; }
    // A round has ended and another is due: the player starts the chain again.
    bool RoundEnded() const { return roundEnded && roundsFinished < rounds; }
    void StartNextRound() { roundEnded = false; }
    // The round going on, from 1.
    int Round() const { return roundEnded ? roundsFinished : roundsFinished + 1; }

private:
    void Finish();

    std::string scoreDirectory;
    std::optional<int> loadType;
    std::optional<std::array<float, 3>> finishedScores;
    std::vector<std::array<std::string, 3>> reports;
    int rounds = 1;
    int roundsFinished = 0;
    bool roundEnded = false;  // until the next round starts
    bool quitsWhenFinished = true;
};

}  // namespace lumo::player
