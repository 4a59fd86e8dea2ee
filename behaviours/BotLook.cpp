/*
 * Sets an animator flag half a second after a scene message arrives, using a coroutine for the
 * delay.
 */
#include "behaviours/BotLook.h"

#include "engine/anim/Animator.h"
#include "engine/core/Error.h"
#include "engine/core/GameObject.h"

void BotLook::Describe(lumo::BehaviourType& type) {
    type.Message<&BotLook::TransitionToStartled>("TransitionToStartled");
}

void BotLook::Start() {
    animator = GetComponent<lumo::Animator>();
    // Stops a wrongly built scene here, before Startle() uses the animator.
    LUMO_CHECK(animator,
               "BotLook on '" + GetGameObject().Name() + "' needs an Animator on its object");
}

void BotLook::TransitionToStartled() { StartTask(Startle()); }

lumo::Task BotLook::Startle() {
    co_await lumo::WaitForSeconds{0.5};
    animator->SetBool("StartledBOT", true);
}
