#pragma once
#include <array>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Hook.h"
#include "engine/core/RepeatingTimers.h"
#include "engine/core/SceneManager.h"

namespace lumo {

class Collider;
class FrameClock;
namespace gfx {
class RenderTarget;
}

// Step 7 of the frame: cameras, their hooks and image effects, then UI.
class FrameRenderer {
public:
    virtual ~FrameRenderer() = default;
    virtual void RenderFrame() = 0;
    // Last in the frame, after end-of-frame tasks and destroys: the renderer's per-frame
    // upkeep (the temporary target pool), which every host then gets.
    virtual void EndFrame() {}
};

// Built-in systems run at fixed points of the frame, between the behaviour hooks: animation once
// the tasks waiting for the next frame have resumed (so a flag a task sets for one frame is
// seen), particles after the late updates, then audio (the objects have moved for the frame),
// skinning just before rendering. Physics runs once per fixed step, after that step's fixed
// updates.
enum class FrameStage : std::uint8_t { Animation, Particles, Audio, Skinning, Physics };
// Physics is the last stage.
inline constexpr int FRAME_STAGE_COUNT = static_cast<int>(FrameStage::Physics) + 1;

// One stage's work, owned by the host that wires the engine (the player, a test).
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual void RunFrameStage(FrameStage stage) = 0;
};

// The frame loop and everything it schedules: scenes, behaviour hooks, frame tasks, destroys.
// One engine exists at a time; the static services (Time, GameObject::Find) read it.
class Engine {
public:
    explicit Engine(FrameClock& frameClock);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool Exists();

    SceneManager& Scenes() { return scenes; }
    void SetRenderer(FrameRenderer* frameRenderer) { renderer = frameRenderer; }
    // Runs `system` at `stage` of every frame, after those added before it, until removed.
    void AddFrameSystem(FrameStage stage, FrameSystem& system);
    void RemoveFrameSystem(FrameStage stage, FrameSystem& system);

    // One frame, steps 2 to 8: scene swap and starts, fixed updates, updates, repeating timers,
    // frame tasks, animation, late updates, particles, skinning, rendering, end-of-frame tasks,
    // then deferred destroys and the renderer's EndFrame. The caller handles events before
    // (SetApplicationPaused, input) and presents and paces after.
    void Frame();
    void SetApplicationPaused(bool paused);

    // Calls one hook on every usable behaviour of a camera's object.
    void InvokeCameraHooks(GameObject& camera, Hook hook);
    // Calls a behaviour's hook; an exception is logged with the type and hook names, and ends
    // the run when the type's error policy says so.
    void Invoke(Behaviour& behaviour, Hook hook);
    // The same with an implementation the caller looked up already.
    void Invoke(Behaviour& behaviour, Hook hook, HookFn fn);
    // Calls a behaviour's OnTriggerEnter as Invoke calls hooks.
    void InvokeTrigger(Behaviour& behaviour, Collider& other);
    // Calls an image effect's OnRenderImage as Invoke calls hooks; false when it threw.
    bool InvokeRenderImage(Behaviour& effect, gfx::RenderTarget& source,
                           gfx::RenderTarget& destination);

    // Every instance of T in the active scene, those on inactive objects only when asked.
    template <class T>
    static void FindObjectsOfType(std::vector<T*>& out, bool includeInactive) {
        if (Scene* scene = Current().scenes.ActiveScene())
            scene->FindObjectsOfType(out, includeInactive);
    }

    bool InEndOfFramePhase() const { return phase == Phase::EndOfFrame; }

    // The first error that escaped a type whose policy is to end the run; the player stops
    // after the frame in which it happened.
    const std::optional<std::string>& RunFailure() const { return runFailure; }

private:
    friend class GameObject;
    friend class Behaviour;
    friend class Component;
    friend class Object;
    friend class OperationBinding;
    enum class Phase { Idle, Scenes, Fixed, Update, Tasks, Late, Render, EndOfFrame };

    // Lifecycle, driven by activation, enabling and destroying.
    void Activate(Behaviour& behaviour);
    void Deactivate(Behaviour& behaviour);
    void QueueDestroy(std::shared_ptr<Object> object);
    void DestroyNow(GameObject& object);
    void DestroyNow(Component& component);
    void FlushDestroyed();
    void DropDestroyedFromLists();
    void ActivateScene(Scene& scene);
    void UnloadScene(std::unique_ptr<Scene> scene);

    void AdvanceTime();
    void RunStarts();
    void RunFixedSteps();
    void RunHookList(std::vector<Behaviour*>& list, Hook hook);
    void ResumeTasks(bool endOfFrame);
    void RunTimers();
    // Logs "<type><context>: <what>" and applies the type's error policy.
    void ReportError(const Behaviour& behaviour, std::string_view context,
                     std::exception_ptr error);
    void TrackTaskOwner(Behaviour& behaviour);
    void RunFrameStage(FrameStage stage);

    FrameClock& clock;
    double lastClockSeconds = 0.0;
    SceneManager scenes;
    FrameRenderer* renderer = nullptr;
    std::array<std::vector<FrameSystem*>, FRAME_STAGE_COUNT> frameSystems;
    Phase phase = Phase::Idle;

    // Behaviours are scheduled per hook, and only for the hooks their type has.
    std::vector<Behaviour*> fixedUpdates, updates, lateUpdates, pauseListeners;
    std::vector<Behaviour*> pendingStarts, taskOwners;
    RepeatingTimers timers;
    std::vector<std::shared_ptr<Object>> destroyQueue;
    std::vector<std::shared_ptr<Object>> destroying;  // the batch being destroyed, kept for reuse
    std::vector<Scene*> touchedScenes;
    // Destroyed objects stay allocated until no schedule list points to them.
    std::vector<std::shared_ptr<GameObject>> graveyard;
    bool listsNeedCompaction = false;
    bool applicationPaused = false;
    std::optional<std::string> runFailure;

    static inline Engine* current = nullptr;
};

}  // namespace lumo
