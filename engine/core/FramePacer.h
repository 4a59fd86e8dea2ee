#pragma once
#include <functional>

namespace lumo {

class FrameClock;

// Holds frames to a target rate on the frame clock. A frame that runs late starts a new
// schedule instead of letting the next frames rush to catch up.
class FramePacer {
public:
    using Sleep = std::function<void(double seconds)>;

    FramePacer(FrameClock& frameClock, Sleep sleepFor);
    // Waits until the next frame at framesPerSecond is due.
    void Pace(int framesPerSecond);

private:
    FrameClock& clock;
    Sleep sleep;
    double lastBoundary = -1.0;
};

}  // namespace lumo
