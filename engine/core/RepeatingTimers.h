#pragma once
#include <vector>

#include "engine/core/BehaviourType.h"

namespace lumo {

// The repeating timers of the frame loop (Behaviour::InvokeRepeating): operations called by
// name on a schedule of scaled engine seconds. A timer is due at fixed times, start + delay +
// n * period, so it keeps its rate whatever the frames: a frame longer than the period calls it
// once for each time it fell due in that frame.
class RepeatingTimers {
public:
    void Start(Behaviour& owner, const Operation& operation, double firstAt, double period);
    // The owner's timers of that operation; all of the owner's when operation is null.
    void Cancel(const Behaviour& owner, const Operation* operation);
    bool IsRunning(const Behaviour& owner, const Operation& operation) const;

    // Calls `call(owner, operation)` for every timer due by `now`, timer by timer. Timers
    // started meanwhile wait for the next frame; those cancelled meanwhile make no more calls.
    template <class Call>
    void RunDue(double now, double slack, Call&& call);

private:
    struct Timer {
        Behaviour* owner;
        const Operation* operation;
        double dueAt;
        double period;
        bool cancelled;
    };
    void DropCancelled();

    std::vector<Timer> timers;
    bool anyCancelled = false;
};

template <class Call>
void RepeatingTimers::RunDue(double now, double slack, Call&& call) {
    const std::size_t count = timers.size();
    for (std::size_t i = 0; i < count; ++i) {
        // By index: a call may start timers and so move the list.
        while (!timers[i].cancelled && now + slack >= timers[i].dueAt) {
            timers[i].dueAt += timers[i].period;
            call(*timers[i].owner, *timers[i].operation);
        }
    }
    DropCancelled();
}

}  // namespace lumo
