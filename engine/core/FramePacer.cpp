/*
 * Sleeps out what is left of each frame's period, measured from a stored boundary instead of the
 * wake-up time.
 */
#include "engine/core/FramePacer.h"

#include "engine/core/Clock.h"

namespace lumo {

FramePacer::FramePacer(FrameClock& frameClock, Sleep sleepFor)
    : clock(frameClock), sleep(std::move(sleepFor)) {}

void FramePacer::Pace(int framesPerSecond) {
    const double period = 1.0 / framesPerSecond;
    const double now = clock.NowSeconds();
    if (lastBoundary < 0.0 || now >= lastBoundary + period) {  // first frame, or running late
        lastBoundary = now;
        return;
    }
    // Stepping by the period keeps oversleep from adding up: boundary 2.00, period 0.02 and now
    // 2.015 sleep 0.005.
    lastBoundary += period;
    sleep(lastBoundary - now);
}

}  // namespace lumo
