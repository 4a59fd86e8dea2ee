/*
 * Runs the frame loop over lists of raw behaviour pointers: Activate puts a behaviour on the lists
 * its type needs, RunStarts marks it started, and the hook passes call it from then on while it is
 * active and enabled. Hook calls sit inside a catch that hands the exception to ReportError, so
 * one failing behaviour does not stop the others. Destroying through the queue is deferred to
 * FlushDestroyed, at a scene unload or near the end of the frame, so the passes can walk their
 * lists by index while hooks append to them. The graveyard is emptied only after those lists have
 * dropped their destroyed entries.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace lumo {
namespace {

// Scaled time is a sum of frame durations; compare wake-up times with a little slack.
constexpr double TIME_EPSILON = 1e-7;

template <class F>
void ForEachBehaviour(GameObject& object, F&& f) {
    // Walks by index and reads the size again at each step, because f runs hooks, and a component
    // added by one can make the vector reallocate.
    const auto& components = object.Components();
    for (std::size_t i = 0; i < components.size(); ++i)
        if (auto* behaviour = dynamic_cast<Behaviour*>(components[i].get())) f(*behaviour);
}

}  // namespace

Engine::Engine(FrameClock& frameClock) : clock(frameClock) {
    LUMO_CHECK(!current, "only one engine may exist at a time");
    current = this;
    Time::state = {};
    // Read here so that the first AdvanceTime has a defined earlier reading, though it reports a
    // zero step whatever the difference.
    lastClockSeconds = clock.NowSeconds();
}

Engine::~Engine() {
    // The scene goes first, while current is still set: OnDisable, OnDestroy and the unload
    // actions may call Engine::Current, which fails once the pointer is null.
    UnloadScene(scenes.ReplaceActive(nullptr));
    scenes.pending.clear();
    current = nullptr;
}

Engine& Engine::Current() {
    LUMO_CHECK(current, "no engine is running");
    return *current;
}

bool Engine::Exists() { return current != nullptr; }

void Engine::Invoke(Behaviour& behaviour, Hook hook) {
    // A type without this hook yields a null function and the call does nothing, so callers need
    // not test Has first.
    if (HookFn fn = behaviour.type->FindHook(hook, Visibility::Any)) Invoke(behaviour, hook, fn);
}

void Engine::Invoke(Behaviour& behaviour, Hook hook, HookFn fn) {
    try {
        fn(behaviour);
    } catch (...) {
        ReportError(behaviour, "." + std::string(HookName(hook)), std::current_exception());
    }
}

// The trigger hook is called without a null test, so the caller must already know that the
// behaviour's type has one.
void Engine::InvokeTrigger(Behaviour& behaviour, Collider& other) {
    try {
        behaviour.type->TriggerHook()(behaviour, other);
    } catch (...) {
        ReportError(behaviour, ".OnTriggerEnter", std::current_exception());
    }
}

bool Engine::InvokeRenderImage(Behaviour& effect, gfx::RenderTarget& source,
                               gfx::RenderTarget& destination) {
    try {
        effect.type->RenderImageHook()(effect, source, destination);
        return true;
    } catch (...) {
        ReportError(effect, ".OnRenderImage", std::current_exception());
        // After a throw the destination may be only partly drawn; the result lets the caller
        // choose what to show instead.
        return false;
    }
}

void Engine::InvokeCameraHooks(GameObject& camera, Hook hook) {
    ForEachBehaviour(camera, [&](Behaviour& behaviour) {
        // Usability is tested just before each call, so a hook that disables a later behaviour on
        // the same camera keeps that one from running.
        if (behaviour.type->Has(hook) && behaviour.IsActiveAndEnabled()) Invoke(behaviour, hook);
    });
}

// --- lifecycle ---

void Engine::Activate(Behaviour& behaviour) {
    if (behaviour.IsDestroyPending()) return;
    if (!behaviour.awoken) {
        // Set before Awake runs, so that a nested Activate from inside Awake neither lists the
        // behaviour twice nor calls Awake again. Awake does not depend on the enabled flag; a
        // disabled behaviour is awoken too and waits in pendingStarts.
        behaviour.awoken = true;
        const BehaviourType& type = *behaviour.type;
        if (type.Has(Hook::FixedUpdate)) fixedUpdates.push_back(&behaviour);
        if (type.Has(Hook::Update)) updates.push_back(&behaviour);
        if (type.Has(Hook::LateUpdate)) lateUpdates.push_back(&behaviour);
        if (type.Has(Hook::OnApplicationPause)) pauseListeners.push_back(&behaviour);
        pendingStarts.push_back(&behaviour);
        Invoke(behaviour, Hook::Awake);
    }
    // Tested after Awake, which may have disabled the behaviour or its object. enableNotified
    // keeps the hooks paired: OnEnable is not repeated until Deactivate has cleared the flag, and
    // OnDisable runs only after an OnEnable.
    if (behaviour.enabled && !behaviour.enableNotified &&
        behaviour.GetGameObject().ActiveInHierarchy()) {
        behaviour.enableNotified = true;
        Invoke(behaviour, Hook::OnEnable);
    }
}

void Engine::Deactivate(Behaviour& behaviour) {
    if (!behaviour.enableNotified) return;
    // Cleared before the hook, so an OnDisable that leads back here does not run a second time.
    behaviour.enableNotified = false;
    Invoke(behaviour, Hook::OnDisable);
}

void Engine::QueueDestroy(std::shared_ptr<Object> object) {
    destroyQueue.push_back(std::move(object));
}

void Engine::DestroyNow(Component& component) {
    if (component.destroyed) return;
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
        Deactivate(*behaviour);
        // A behaviour that was never awoken, such as one on an object that stayed inactive, gets
        // no OnDestroy.
        if (behaviour->awoken) Invoke(*behaviour, Hook::OnDestroy);
        behaviour->tasks.clear();  // destroys the coroutines: they never resume
        timers.Cancel(*behaviour, nullptr);
        listsNeedCompaction = true;
    }
    component.destroyPending = true;
    component.destroyed = true;
}

void Engine::DestroyNow(GameObject& object) {
    if (object.destroyed) return;
    // Marked before any hook runs, so code called during the teardown can already see that the
    // object is going. The order is: disable the object's own behaviours, destroy the children,
    // then destroy the components.
    object.destroyPending = true;
    ForEachBehaviour(object, [&](Behaviour& behaviour) { Deactivate(behaviour); });
    // Relies on the Detach at the end of each child's own DestroyNow to shorten this list. Taking
    // the last child and asking again each time avoids holding an iterator over a list that
    // changes.
    while (!object.transform->Children().empty())
        DestroyNow(object.transform->Children().back()->GetGameObject());
    for (std::size_t i = 0; i < object.components.size(); ++i) DestroyNow(*object.components[i]);
    object.transform->Detach();
    object.destroyed = true;
    object.scene = nullptr;
}

void Engine::FlushDestroyed() {
    // Destroying can queue more (OnDestroy destroying others); drain until quiet.
    while (!destroyQueue.empty()) {
        // Swapping gives hooks an empty queue to append to while this batch is walked, and both
        // vectors keep their capacity for later frames.
        destroying.swap(destroyQueue);
        for (auto& object : destroying) {
            if (auto* gameObject = dynamic_cast<GameObject*>(object.get())) {
                // Read before DestroyNow, which sets the object's scene to null.
                Scene* scene = gameObject->scene;
                DestroyNow(*gameObject);
                if (scene && std::find(touchedScenes.begin(), touchedScenes.end(), scene) ==
                                 touchedScenes.end())
                    touchedScenes.push_back(scene);
            } else if (auto* component = dynamic_cast<Component*>(object.get())) {
                DestroyNow(*component);
                component->GetGameObject().Detach(*component);
            }
        }
        destroying.clear();
        // One pass over each scene's objects, however many of them died.
        for (Scene* scene : touchedScenes) scene->ForgetDestroyed(graveyard);
        touchedScenes.clear();
    }
    DropDestroyedFromLists();
    graveyard.clear();
}

void Engine::DropDestroyedFromLists() {
    if (!listsNeedCompaction) return;
    listsNeedCompaction = false;
    auto gone = [](const Behaviour* behaviour) { return behaviour->IsDestroyed(); };
    for (auto* list : {&fixedUpdates, &updates, &lateUpdates, &pauseListeners, &pendingStarts})
        std::erase_if(*list, gone);
    // An owner also leaves when it has no tasks left. Clearing its flag matters as much as the
    // removal: TrackTaskOwner skips flagged owners, so tasks started later would never be resumed.
    std::erase_if(taskOwners, [&](Behaviour* owner) {
        if (!gone(owner) && !owner->tasks.empty()) return false;
        owner->taskOwnerListed = false;
        return true;
    });
}

void Engine::ActivateScene(Scene& scene) {
    scene.loaded = true;
    // Set before the first Awake, so hooks of the new scene read their own load time and not that
    // of the previous scene.
    Time::state.sceneLoadTime = Time::state.time;
    // Roots first, each activating its subtree; objects created meanwhile wait their turn.
    for (std::size_t i = 0; i < scene.objects.size(); ++i) {
        GameObject& object = *scene.objects[i];
        if (object.IsDestroyPending() || !object.ActiveInHierarchy()) continue;
        ForEachBehaviour(object, [&](Behaviour& behaviour) { Activate(behaviour); });
    }
}

void Engine::UnloadScene(std::unique_ptr<Scene> scene) {
    if (!scene) return;
    // Only roots are destroyed directly; DestroyNow takes each subtree with it.
    for (std::size_t i = 0; i < scene->objects.size(); ++i)
        if (!scene->objects[i]->GetTransform().Parent()) DestroyNow(*scene->objects[i]);
    // The graveyard keeps the objects allocated until FlushDestroyed has removed their behaviours
    // from the schedule lists, which still point to them here.
    std::move(scene->objects.begin(), scene->objects.end(), std::back_inserter(graveyard));
    scene->objects.clear();
    listsNeedCompaction = true;
    FlushDestroyed();
    // Unload actions run last added first, after the objects are gone, so an action may release
    // what those objects were using.
    for (auto action = scene->unloadActions.rbegin(); action != scene->unloadActions.rend();
         ++action)
        (*action)();
}

// --- the frame ---

void Engine::AdvanceTime() {
    TimeState& t = Time::state;
    const double now = clock.NowSeconds();
    // The first frame has no earlier frame to measure from, and a clock that steps backwards
    // counts as zero, so time does not run back. With a reading 0.02 s later and a timeScale of
    // 0.5, unscaledDeltaTime is 0.02 and deltaTime is 0.01.
    const double unscaled = t.frameCount == 0 ? 0.0 : std::max(0.0, now - lastClockSeconds);
    lastClockSeconds = now;
    ++t.frameCount;
    t.unscaledDeltaTime = static_cast<float>(unscaled);
    t.deltaTime = static_cast<float>(unscaled * t.timeScale);
    t.unscaledTime += unscaled;
    t.time += unscaled * t.timeScale;
}

void Engine::RunStarts() {
    // Behaviours not yet usable keep waiting; Start may add more, which run in this pass too.
    // One pass in order: those that wait slide down over those that started, so the list keeps
    // its order without an erase per start. Start only appends (destroys are deferred).
    struct Close {
        // Entries in [0, kept) still wait and those in [kept, next) are spent. With A, B, C where
        // only B is inactive, B moves to slot 0, the pass ends with kept 1 and next 3, and erasing
        // [1, 3) leaves just B.
        std::vector<Behaviour*>& list;
        std::size_t kept = 0;
        std::size_t next = 0;
        // Also on an unexpected throw: drops exactly the ones already started.
        ~Close() {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(kept),
                       list.begin() + static_cast<std::ptrdiff_t>(next));
        }
    } pass{pendingStarts};
    while (pass.next < pendingStarts.size()) {
        Behaviour& behaviour = *pendingStarts[pass.next++];
        if (!behaviour.IsActiveAndEnabled()) {
            pendingStarts[pass.kept++] = &behaviour;
            continue;
        }
        // Set before the call, and the entry is already passed, so a Start that throws is not
        // tried again and the behaviour still gets its updates.
        behaviour.started = true;
        Invoke(behaviour, Hook::Start);
    }
}

void Engine::RunHookList(std::vector<Behaviour*>& list, Hook hook) {
    const std::size_t count = list.size();  // behaviours added meanwhile start next frame
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour& behaviour = *list[i];
        if (behaviour.started && behaviour.IsActiveAndEnabled()) Invoke(behaviour, hook);
    }
}

void Engine::RunFixedSteps() {
    TimeState& t = Time::state;
    // Limits the backlog after a long frame: fixed time lagging by more than MAXIMUM_DELTA_TIME
    // jumps forward, and the steps in between are dropped rather than run in one burst.
    t.fixedTime = std::max(t.fixedTime, t.time - Time::MAXIMUM_DELTA_TIME);
    // The remainder carries over. With a step of 0.02, fixedTime 0 and time 0.05, steps run at
    // 0.02 and 0.04, and the last 0.01 waits for a later frame. The slack keeps a step that is due
    // from being missed through rounding.
    while (t.fixedTime + t.fixedDeltaTime <= t.time + TIME_EPSILON) {
        t.fixedTime += t.fixedDeltaTime;
        t.inFixedStep = true;
        RunHookList(fixedUpdates, Hook::FixedUpdate);
        RunFrameStage(FrameStage::Physics);
        t.inFixedStep = false;
    }
}

void Engine::TrackTaskOwner(Behaviour& behaviour) {
    // The flag stands in for a search of taskOwners, so an owner with many tasks is listed once
    // and its tasks are not visited twice in a pass.
    if (std::exchange(behaviour.taskOwnerListed, true)) return;
    taskOwners.push_back(&behaviour);
}

void Engine::ReportError(const Behaviour& behaviour, std::string_view context,
                         std::exception_ptr error) {
    std::string message = std::string(behaviour.Type().Name()).append(context).append(": ");
    try {
        // Rethrowing is the way to reach the message inside an exception_ptr; a thrown value not
        // derived from std::exception gets a fixed text.
        std::rethrow_exception(error);
    } catch (const std::exception& caught) {
        message += caught.what();
    } catch (...) {
        message += "unknown exception";
    }
    Log::Error(message);
    // Only the first such failure is kept, since later ones may merely follow from it. The move
    // comes after the logging, which still needs the text.
    if (behaviour.Type().GetErrorPolicy() == ErrorPolicy::EndRun && !runFailure)
        runFailure = std::move(message);
}

void Engine::ResumeTasks(bool endOfFrame) {
    const uint64_t frame = Time::state.frameCount;
    const double now = Time::state.time;
    // Both counts are taken up front, so owners and tasks added by a resumed coroutine wait for
    // the next pass.
    const std::size_t ownerCount = taskOwners.size();
    for (std::size_t o = 0; o < ownerCount; ++o) {
        Behaviour& owner = *taskOwners[o];
        if (owner.IsDestroyPending()) continue;
        const std::size_t taskCount = owner.tasks.size();
        for (std::size_t i = 0; i < taskCount; ++i) {
            Task::Handle handle = owner.tasks[i].task.Coroutine();
            if (handle.done()) continue;
            Task::promise_type& promise = handle.promise();
            bool ready = false;
            switch (promise.wait) {
                case TaskWait::EndOfFrame:
                    // A task that starts waiting during Update of frame 10 resumes at the end of
                    // frame 10. One marked as suspended after the end-of-frame point in frame 10
                    // waits until frame 11, so a loop on this wait runs once per frame.
                    ready = endOfFrame &&
                            (promise.suspendedFrame < frame || !promise.suspendedAfterEndOfFrame);
                    break;
                case TaskWait::NextFrame:
                    ready = !endOfFrame && promise.suspendedFrame < frame;
                    break;
                case TaskWait::Seconds:
                    // Measured in scaled time, so a timeScale of 0 holds these waits. Even a wait
                    // of zero seconds lasts until the next frame.
                    ready = !endOfFrame && promise.suspendedFrame < frame &&
                            now + TIME_EPSILON >= promise.resumeAtTime;
                    break;
                case TaskWait::Operation:
                    ready =
                        !endOfFrame && promise.suspendedFrame < frame && promise.operation.IsDone();
                    break;
            }
            if (!ready) continue;
            handle.resume();
            // Destroying the owner clears its tasks, so the remaining indexes no longer refer to
            // anything.
            if (owner.IsDestroyed()) break;
        }
        // Drop the tasks that ended, reporting those that ended by an exception.
        for (auto it = owner.tasks.begin(); it != owner.tasks.end();) {
            Task::Handle handle = it->task.Coroutine();
            if (!handle.done()) {
                ++it;
                continue;
            }
            // The error and origin are copied out first, because the erase destroys the coroutine
            // and the promise that holds the error.
            std::exception_ptr error = handle.promise().error;
            const char* origin = it->origin;
            it = owner.tasks.erase(it);
            if (error) ReportError(owner, std::string(": frame task started in ") + origin, error);
        }
        if (owner.tasks.empty()) listsNeedCompaction = true;
    }
}

void Engine::RunTimers() {
    timers.RunDue(Time::state.time, TIME_EPSILON,
                  [this](Behaviour& owner, const Operation& operation) {
                      // An earlier timer in the same run may have queued this owner for
                      // destruction, so it is tested at each call.
                      if (owner.IsDestroyPending()) return;
                      try {
                          operation.call(owner);
                      } catch (...) {
                          ReportError(owner, "." + operation.name + " (repeating timer)",
                                      std::current_exception());
                      }
                  });
}

void Engine::Frame() {
    AdvanceTime();

    phase = Phase::Scenes;
    if (std::unique_ptr<Scene> ready = scenes.Advance()) {
        // The new scene is already the active one while the old one is torn down, so lookups from
        // the old scene's OnDestroy search the new scene. Its Awake and OnEnable hooks run only
        // after that teardown.
        UnloadScene(scenes.ReplaceActive(std::move(ready)));
        ActivateScene(*scenes.ActiveScene());
        scenes.CompleteActivation();
    }
    RunStarts();

    phase = Phase::Fixed;
    RunFixedSteps();
    phase = Phase::Update;
    RunHookList(updates, Hook::Update);
    phase = Phase::Tasks;
    RunTimers();
    ResumeTasks(false);
    RunFrameStage(FrameStage::Animation);
    phase = Phase::Late;
    RunHookList(lateUpdates, Hook::LateUpdate);
    RunFrameStage(FrameStage::Particles);
    RunFrameStage(FrameStage::Audio);
    phase = Phase::Render;
    RunFrameStage(FrameStage::Skinning);
    if (renderer) renderer->RenderFrame();
    phase = Phase::EndOfFrame;
    ResumeTasks(true);
    // Comes after the last hooks and tasks of the frame, so objects destroyed during it stay
    // allocated for the code still using them.
    FlushDestroyed();
    if (renderer) renderer->EndFrame();
    phase = Phase::Idle;
}

void Engine::AddFrameSystem(FrameStage stage, FrameSystem& system) {
    // Only the address is kept, so the system must stay alive until it is removed from this stage.
    frameSystems[static_cast<int>(stage)].push_back(&system);
}

void Engine::RemoveFrameSystem(FrameStage stage, FrameSystem& system) {
    std::vector<FrameSystem*>& systems = frameSystems[static_cast<int>(stage)];
    systems.erase(std::remove(systems.begin(), systems.end(), &system), systems.end());
}

void Engine::RunFrameStage(FrameStage stage) {
    // A system must not add or remove systems of the stage being run, as that would invalidate
    // this iteration.
    for (FrameSystem* system : frameSystems[static_cast<int>(stage)]) system->RunFrameStage(stage);
}

void Engine::SetApplicationPaused(bool paused) {
    if (paused == applicationPaused) return;
    applicationPaused = paused;
    // Updated before the listeners run, so their hooks already read the new state. Listeners need
    // not have started; being awoken, active and enabled is enough.
    Application::SetPaused(paused);
    const std::size_t count = pauseListeners.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour& behaviour = *pauseListeners[i];
        if (!behaviour.IsActiveAndEnabled()) continue;
        try {
            behaviour.type->PauseHook()(behaviour, paused);
        } catch (...) {
            ReportError(behaviour, ".OnApplicationPause", std::current_exception());
        }
    }
}

}  // namespace lumo
