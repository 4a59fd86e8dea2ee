/*
 * Switches a behaviour on and off and starts its frame tasks. Both paths hand over to the current
 * Engine, which activates or deactivates the behaviour and is told which behaviours own tasks.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace lumo {

bool Behaviour::IsActiveAndEnabled() const {
    return enabled && !IsDestroyPending() && GetGameObject().ActiveInHierarchy();
}

void Behaviour::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    Scene* scene = GetGameObject().GetScene();
    // Outside a loaded scene or an active hierarchy only the flag changes, and the engine is not
    // called.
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
    if (handle.done()) {
        // Searched for by handle, because the code just run may have started other tasks and moved
        // the list's elements.
        for (auto it = tasks.begin(); it != tasks.end(); ++it)
            if (it->task.Coroutine() == handle) {
                // Error and origin are copied out before the erase removes the entry they come
                // from.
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

}  // namespace lumo
