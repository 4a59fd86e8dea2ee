/*
 * Carries out a behaviour's enabling, frame tasks and repeating timers through the current engine.
 * A task's first step runs inside the call that starts it, while later resumes and timer calls are
 * left to the engine. Timers are identified by the behaviour and an Operation, so starting,
 * querying and cancelling by name share one lookup.
 */
#include "engine/core/Behaviour.h"

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Error.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace lumo {

bool Behaviour::IsActiveAndEnabled() const {
    return enabled && !IsDestroyPending() && GetGameObject().ActiveInHierarchy();
}

void Behaviour::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    Scene* scene = GetGameObject().GetScene();
    // The flag is already stored, so without a loaded scene or an active object the change is
    // recorded and the engine is not told.
    if (!scene || !scene->IsLoaded() || !GetGameObject().ActiveInHierarchy()) return;
    if (value)
        Engine::Current().Activate(*this);
    else
        Engine::Current().Deactivate(*this);
}

void Behaviour::StartTask(Task task, std::source_location origin) {
    if (task.IsDone()) return;
    tasks.push_back({std::move(task), origin.function_name()});
    Engine& engine = Engine::Current();
    engine.TrackTaskOwner(*this);
    // Run to the first suspension now; copy the handle, the list may grow while it runs.
    Task::Handle handle = tasks.back().task.Coroutine();
    handle.resume();
    // The task may have started others while it ran, so it is found by handle, not taken from the
    // back.
    if (handle.done()) {
        for (auto it = tasks.begin(); it != tasks.end(); ++it)
            if (it->task.Coroutine() == handle) {
                // Both are copied before the erase, which ends the entry they are read from.
                std::exception_ptr error = handle.promise().error;
                const char* from = it->origin;
                tasks.erase(it);
                if (error)
                    engine.ReportError(*this, std::string(": frame task started in ") + from,
                                       error);
                break;
            }
    }
}

int Behaviour::RunningTaskCount() const { return static_cast<int>(tasks.size()); }

namespace {

// An operation that takes an argument has a null `call`, so it is refused just like an unknown
// name.
const Operation& TimedOperation(const BehaviourType& type, std::string_view operationName) {
    const Operation* operation = type.FindOperation(operationName, Visibility::Any);
    LUMO_CHECK(operation && operation->call,
               "InvokeRepeating: " + std::string(type.Name()) + " has no operation '" +
                   std::string(operationName) + "' taking no argument");
    return *operation;
}

}  // namespace

void Behaviour::InvokeRepeating(std::string_view operationName, double delay, double period) {
    const Operation& operation = TimedOperation(*type, operationName);
    LUMO_CHECK(std::isfinite(delay) && delay >= 0.0 && std::isfinite(period) && period > 0.0,
               "InvokeRepeating: " + std::string(type->Name()) + "." + operation.name +
                   " needs a delay of at least 0 and a period above 0, not " +
                   std::to_string(delay) + " and " + std::to_string(period));
    // The first due time is absolute: at 12 s, a delay of 1.5 gives 13.5.
    Engine::Current().timers.Start(*this, operation, Time::TimeSinceStart() + delay, period);
}

void Behaviour::CancelInvoke(std::string_view operationName) {
    // An unknown name must stop here, since a null operation passed to Cancel stands for all of
    // this behaviour's timers.
    if (const Operation* operation = type->FindOperation(operationName, Visibility::Any))
        Engine::Current().timers.Cancel(*this, operation);
}

void Behaviour::CancelInvoke() { Engine::Current().timers.Cancel(*this, nullptr); }

bool Behaviour::IsInvoking(std::string_view operationName) const {
    const Operation* operation = type->FindOperation(operationName, Visibility::Any);
    return operation && Engine::Current().timers.IsRunning(*this, *operation);
}

}  // namespace lumo
