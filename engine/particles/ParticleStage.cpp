/*
 * Steps each enabled particle system on an active object by the frame's delta time, passing over
 * those whose caller keeps their clock.
 */
#include "engine/particles/ParticleStage.h"

#include "engine/core/EnabledInstances.h"
#include "engine/core/Time.h"
#include "engine/particles/ParticleSystem.h"

namespace lumo {

void ParticleStage::RunFrameStage(FrameStage) {
    const float seconds = Time::DeltaTime();
    for (ParticleSystem* system : EnabledInstances<ParticleSystem>::All())
        if (!system->steppedByHand && system->IsActiveAndEnabled()) system->Step(seconds);
}

}  // namespace lumo
