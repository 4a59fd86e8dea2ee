#include "app/StopSignals.h"

#include <cstring>

namespace lumo::player {
namespace {

volatile std::sig_atomic_t received = 0;

void Note(int signal) { received = signal; }

}  // namespace

StopSignals::StopSignals() {
    received = 0;
    struct sigaction action {};
    action.sa_handler = Note;
    sigemptyset(&action.sa_mask);
    // The default comes back after the first: a second Ctrl-C ends a run that hangs.
    action.sa_flags = SA_RESETHAND;
    sigaction(SIGTERM, &action, &previousTerm);
    sigaction(SIGINT, &action, &previousInt);
}

StopSignals::~StopSignals() {
    sigaction(SIGTERM, &previousTerm, nullptr);
    sigaction(SIGINT, &previousInt, nullptr);
}

std::string StopSignals::Received() const {
    const int signal = received;
    return signal ? std::string("SIG") + sigabbrev_np(signal) : std::string();
}

}  // namespace lumo::player
