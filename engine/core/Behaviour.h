#pragma once
#include <source_location>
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
