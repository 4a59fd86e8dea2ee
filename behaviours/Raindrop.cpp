/*
 * Runs two countdowns side by side: one draws for a new droplet each time the interval runs out,
 * the other lifts the current droplet off the grid.
 */
#include "behaviours/Raindrop.h"

#include "behaviours/GPURipple.h"
#include "engine/core/Error.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace {
// Parks the hold timer until the next droplet.
constexpr float NO_DROPLET_HELD = 100.0f;
}  // namespace

void Raindrop::Start() {
    rippleController = GetComponent<GPURipple>();
    LUMO_CHECK(rippleController,
               "Raindrop on '" + GetGameObject().Name() + "' needs a GPURipple on its object");
    dropCountDown = interval;
    holdCountDown = hold;
}

void Raindrop::Update() {
    const float t = lumo::Time::DeltaTime();
    dropCountDown -= t;
    holdCountDown -= t;
    // Handled before the drop timer, so a droplet placed in this frame is not lifted until a later
    // one. With a hold of 0.02 s and frames of 0.033 s it still lasts one frame.
    if (holdCountDown <= 0.0f) {
        rippleController->SetDropletData(-1.0f, -1.0f);
        holdCountDown = NO_DROPLET_HELD;
    }
    if (dropCountDown <= 0.0f) {
        // Restarts in full whether or not a droplet falls.
        dropCountDown = interval;
        const float r = lumo::Random::Value();
        if (dropChance > r) {
            const float x = lumo::Random::Value();
            const float y = lumo::Random::Value();
            rippleController->SetDropletData(x, y);
            holdCountDown = hold;
        }
    }
}
