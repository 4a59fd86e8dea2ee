/*
 * Each message starts a task of its own, which waits half a second and then pulses an animator
 * flag. Start must have found the Animator first.
 */
#include "behaviours/PilotLook.h"

#include "engine/anim/Animator.h"
#include "engine/core/Error.h"
#include "engine/core/GameObject.h"

void PilotLook::Describe(lumo::BehaviourType& type) {
    type.Message<&PilotLook::TransitionToStartled>("TransitionToStartled");
}

void PilotLook::Start() {
    animator = GetComponent<lumo::Animator>();
    LUMO_CHECK(animator,
               "PilotLook on '" + GetGameObject().Name() + "' needs an Animator on its object");
}

void PilotLook::TransitionToStartled() { StartTask(Startle()); }

lumo::Task PilotLook::Startle() {
    co_await lumo::WaitForSeconds{0.5};
    animator->SetBool("Startled", true);
    // Without this wait the flag would rise and fall in one go, and the animator would have no
    // chance to see it.
    co_await lumo::EndOfFrame{};
    animator->SetBool("Startled", false);
}
