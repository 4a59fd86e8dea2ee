/*
 * Keeps the timers in one list, in the order they started. Cancelling marks an entry, and the
 * sweep after a run removes it. Owners and operations are bare pointers, so a timer must be
 * cancelled before either dies.
 */
#include "engine/core/RepeatingTimers.h"

#include <algorithm>

namespace lumo {

void RepeatingTimers::Start(Behaviour& owner, const Operation& operation, double firstAt,
                            double period) {
    timers.push_back({&owner, &operation, firstAt, period, false});
}

void RepeatingTimers::Cancel(const Behaviour& owner, const Operation* operation) {
    // Marked only: the list may be under way in RunDue; it drops them after.
    for (Timer& timer : timers)
        if (timer.owner == &owner && (!operation || timer.operation == operation) &&
            !timer.cancelled) {
            timer.cancelled = true;
            anyCancelled = true;
        }
}

bool RepeatingTimers::IsRunning(const Behaviour& owner, const Operation& operation) const {
    // A cancelled timer may still be in the list until the next sweep, so it is not counted.
    return std::any_of(timers.begin(), timers.end(), [&](const Timer& timer) {
        return timer.owner == &owner && timer.operation == &operation && !timer.cancelled;
    });
}

void RepeatingTimers::DropCancelled() {
    if (!anyCancelled) return;
    anyCancelled = false;
    std::erase_if(timers, [](const Timer& timer) { return timer.cancelled; });
}

}  // namespace lumo
