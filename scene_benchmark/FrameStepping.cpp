// The scene stepped by hand before each off-screen tile.
#include <cmath>

#include "engine/anim/Animation.h"
#include "engine/particles/ParticleSystem.h"
#include "run/SceneSettings.h"
#include "engine/core/CallStack.h"
#include "engine/core/Engine.h"
#include "engine/gfx/Bounds.h"
#include "engine/render/Camera.h"
#include "run/DebugLog.h"
#include "scene_benchmark/GameController.h"
#include "scene_benchmark/NTime.h"

namespace Kestrum::Benchmark {

namespace {

// Scripts only: the engine's own components are not stepped.
void KeepScripts(const std::vector<lumo::Behaviour*>& behaviours,
                 std::vector<lumo::Ref<lumo::Behaviour>>& into) {
    // The target is emptied first, so the same vector can be refilled for each tile without
    // keeping entries of the last one.
    into.clear();
    for (lumo::Behaviour* behaviour : behaviours)
        if (!behaviour->Type().IsBuiltIn()) into.emplace_back(behaviour);
}

}  // namespace

// Fills the table that DoMethods relies on, with one entry per script type however many instances
// the scene has. A type that first appears after this has run has no entry, and DoMethods skips
// its instances.
void GameController::BuildHookTable() {
    found.clear();
    lumo::Engine::FindObjectsOfType(found, true);
    KeepScripts(found, scripts);
    for (const lumo::Ref<lumo::Behaviour>& script : scripts) {
        const lumo::BehaviourType& type = script->Type();
        if (dictTypeMethod.contains(&type)) continue;
        TypeHooks& hooks = dictTypeMethod[&type];
        // A frame update counts only when it is public.
        for (const auto& [hook, visibility] :
             {std::pair{lumo::Hook::FixedUpdate, BINDING_FLAGS},
              std::pair{lumo::Hook::Update, lumo::Visibility::PublicOnly},
              std::pair{lumo::Hook::LateUpdate, BINDING_FLAGS}}) {
            // A failed look-up is marked as done too. Otherwise DoMethods would search again with
            // BINDING_FLAGS and find the non-public Update that was left out here on purpose.
            hooks.implementation[static_cast<int>(hook)] = type.FindHook(hook, visibility);
            hooks.lookedUp[static_cast<int>(hook)] = true;
        }
    }
}

// Takes the players present at the time of the call; one created later is neither stepped nor
// handed over by HandPlayersToStepping.
void GameController::CollectPlayers() {
    std::vector<lumo::ParticleSystem*> systems;
    lumo::Engine::FindObjectsOfType(systems, false);
    particles.assign(systems.begin(), systems.end());
    std::vector<lumo::Animation*> players;
    lumo::Engine::FindObjectsOfType(players, false);
    animations.assign(players.begin(), players.end());
}

// Entries whose object is gone are passed over, as the lists are not pruned when a player is
// destroyed.
void GameController::HandPlayersToStepping(bool handed) {
    for (const lumo::Ref<lumo::Animation>& player : animations)
        if (player) player->steppedByHand = handed;
    for (const lumo::Ref<lumo::ParticleSystem>& system : particles)
        if (system) system->steppedByHand = handed;
}

// Poses each playing animation from the NTime clock instead of advancing it by a step, so the pose
// depends on that time alone and not on earlier tiles.
void GameController::DoAnimation() {
    const float t = NTime::time();
    for (const lumo::Ref<lumo::Animation>& entry : animations) {
        lumo::Animation* player = entry.Get();
        if (!player || player->IsDestroyed() || !player->IsActiveAndEnabled() ||
            !player->IsPlaying())
            continue;
        for (lumo::AnimationState& state : player->States()) {
            if (player->cullingType != lumo::AnimationCullingType::AlwaysAnimate) {
                // Culling is decided per state, since each clip has its own bounds. The box is
                // only moved to the player's position; the player's rotation and scale are not
                // applied.
                const lumo::gfx::Bounds& bounds = state.Clip().localBounds;
                if (!IsVisible(bounds.center + player->GetTransform().Position(), bounds.extents))
                    continue;
            }
            // An empty clip has only its pose at 0.
            const float length = state.Length();
            // The time wraps at the clip's end: at 7.5 with a length of 2 the pose at 1.5 is
            // taken. The check on the length keeps fmod from dividing by 0, which would give NaN.
            player->Sample(state, length > 0.0f ? std::fmod(t, length) : 0.0f);
        }
    }
}

// Saltmere's systems are left alone. In Brinefall only living, looping systems whose box meets the
// view are simulated, which keeps unseen ones from costing time in a tile.
void GameController::DoParticles(const std::vector<lumo::Ref<lumo::ParticleSystem>>& allParticles) {
    if (sceneName != SceneSettings::SCENE_BRINEFALL) return;
    for (const lumo::Ref<lumo::ParticleSystem>& entry : allParticles) {
        lumo::ParticleSystem* system = entry.Get();
        if (!system || system->IsDestroyed() || !system->IsAlive(true) || !system->IsLooping())
            continue;
        // The box is chosen by the name of the game object: "Leafs3" gets one 6 units wide, while
        // a name not listed gets one of 0.02, so practically its position alone decides. Renaming
        // an object in the scene therefore changes when it is simulated.
        const auto extent = particleExtentsInBrinefall.find(system->GetGameObject().Name());
        const glm::vec3& halfSize =
            extent != particleExtentsInBrinefall.end() ? extent->second : defaultExtent;
        if (IsVisible(system->GetTransform().Position(), halfSize))
            system->Simulate(NTime::time(), true, true);
    }
}

// Shares the scratch vector found with BuildHookTable, so its content does not outlast either
// call.
void GameController::CollectCameraBehaviours() {
    found.clear();
    mainCamera->GetGameObject().GetComponentsInChildren(found);
    KeepScripts(found, cameraBehaviours);
}

// Runs one hook on each script in list order. The state of a script is checked just before its
// turn, because a hook that ran earlier in the loop may have disabled or destroyed it.
void GameController::DoMethods(const std::vector<lumo::Ref<lumo::Behaviour>>& mbs,
                               lumo::Hook methodName) {
    const int hook = static_cast<int>(methodName);
    for (const lumo::Ref<lumo::Behaviour>& entry : mbs) {
        lumo::Behaviour* behaviour = entry.Get();
        if (!behaviour || behaviour->IsDestroyed() || !behaviour->IsActiveAndEnabled()) continue;
        const lumo::BehaviourType& type = behaviour->Type();
        const auto typeHooks = dictTypeMethod.find(&type);
        if (typeHooks == dictTypeMethod.end()) {
            DebugLog::logError("Should not Happen! " + std::string(type.Name()) + "." +
                               std::string(lumo::HookName(methodName)));
            DebugLog::logError(lumo::CallStackText());
            continue;
        }
        TypeHooks& hooks = typeHooks->second;
        // Reached for a hook outside the three that BuildHookTable looks up. It is searched once
        // per type at first use, and a null result is kept as well.
        if (!hooks.lookedUp[hook]) {
            hooks.implementation[hook] = type.FindHook(methodName, BINDING_FLAGS);
            hooks.lookedUp[hook] = true;
        }
        if (hooks.implementation[hook])
            lumo::Engine::Current().Invoke(*behaviour, methodName, hooks.implementation[hook]);
    }
}

// Tests against mainCameraPlanes as they stand, so the planes must match the camera before
// DoAnimation and DoParticles run.
bool GameController::IsVisible(const glm::vec3& center, const glm::vec3& halfSize) const {
    return mainCameraPlanes.Intersects({center, halfSize});
}

}  // namespace Kestrum::Benchmark
