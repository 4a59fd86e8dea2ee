#pragma once
#include <source_location>
#include <string_view>
#include <vector>

#include "engine/core/BehaviourType.h"
#include "engine/core/Component.h"
#include "engine/core/Task.h"

namespace lumo {

// A component with hooks, an enabled flag and the frame tasks it started. Derived types declare
// LUMO_BEHAVIOUR(Type) and define the hooks they need (any access); the engine calls those only.
class Behaviour : public Component {
public:
    const BehaviourType& Type() const { return *type; }

    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    // Its object active in the hierarchy and the behaviour itself enabled.
    bool IsActiveAndEnabled() const;

    // Runs the task up to its first suspension now; the engine resumes it from then on. The
    // task lives as long as this behaviour, unless it ends first.
    void StartTask(Task task, std::source_location origin = std::source_location::current());
    int RunningTaskCount() const;

    // Calls this type's operation `operationName` (a message or hook taking no argument, of any
    // visibility) once `delay` seconds of scaled engine time have passed and every `period`
    // seconds after that, beside the frame tasks, until cancelled or this behaviour is
    // destroyed; like its tasks it goes on while the behaviour is disabled. Throws naming the
    // type and operation when it has no such operation, the delay is negative or the period is
    // not above zero.
    void InvokeRepeating(std::string_view operationName, double delay, double period);
    // Cancels this behaviour's timers of that operation; without a name, all of them.
    void CancelInvoke(std::string_view operationName);
    void CancelInvoke();
    bool IsInvoking(std::string_view operationName) const;

protected:
    Behaviour() = default;

private:
    friend class GameObject;
    friend class Engine;
    friend class TaskScheduler;
    struct RunningTask {
        Task task;
        const char* origin;  // the function that started it, for error reports
    };

    const BehaviourType* type = nullptr;
    std::vector<RunningTask> tasks;
    bool enabled = true;
    bool awoken = false;
    bool started = false;
    bool enableNotified = false;   // OnEnable seen without a matching OnDisable
    bool taskOwnerListed = false;  // in the engine's list of behaviours with tasks
};

}  // namespace lumo
