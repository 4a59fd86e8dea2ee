#pragma once
#include <csignal>
#include <string>

namespace lumo::player {

// Catches SIGTERM and SIGINT for the life of the object, so that the run can end as a pause
// ends it, with what it measured written and the reason said. A second one ends the process as
// it would have without this.
class StopSignals {
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // "SIGTERM" or "SIGINT" once one arrived; empty before.
    std::string Received() const;

private:
    struct sigaction previousTerm {};
    struct sigaction previousInt {};
};

}  // namespace lumo::player
