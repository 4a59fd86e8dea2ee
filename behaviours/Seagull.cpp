/*
 * Varies a gull's idling: entering the idle state schedules one pick at a random delay, and when
 * that time has passed Update raises one of three animator flags and lowers the others. Leaving
 * idle arms the next pick.
 */
#include "behaviours/Seagull.h"

#include "engine/anim/Animator.h"
#include "engine/anim/StringHash.h"
#include "engine/core/Error.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

const int Seagull::IDLE_STATE_HASH = lumo::StringToHash("idle");

bool Seagull::inIdle() const {
    return animator->GetCurrentAnimatorStateInfo(0).shortNameHash == IDLE_STATE_HASH;
}

void Seagull::Start() {
    animator = GetComponent<lumo::Animator>();
    LUMO_CHECK(animator,
               "Seagull on '" + GetGameObject().Name() + "' needs an Animator on its object");
    animator->speed = lumo::Random::Range(1.0f, 1.0f + speedVariance);
}

void Seagull::Update() {
    const double now = lumo::Time::TimeSinceStart();
    const bool idle = inIdle();
    // randPicked limits this to one pick per stay in idle; otherwise each frame would push
    // selectTime further away.
    if (idle && !randPicked) {
        randPicked = true;
        selectTime = static_cast<float>(now + lumo::Random::Range(minDelay, maxDelay));
        triggerRand = true;
    }
    if (!idle) randPicked = false;
    if (triggerRand && now > selectTime) {
        triggerRand = false;
        // The upper bound is excluded, so r is 1, 2 or 3; it is drawn again until it differs from
        // the last pick.
        int32_t r = lumo::Random::Range(1, 4);
        while (r == lastIdle) r = lumo::Random::Range(1, 4);
        animator->SetBool("idle2", r == 1);
        animator->SetBool("idle3", r == 2);
        animator->SetBool("idle4", r == 3);
        lastIdle = r;
    }
}
