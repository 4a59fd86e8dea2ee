#pragma once
#include <vector>

#include "engine/core/Behaviour.h"

namespace lumo {
class ParticleSystem;
}

// Lets the particle systems on its object and below it emit only near the main camera,
// examining at most mUpdateParticlesPerFrameMax of them a frame, each once per cycle.
class ParticleSystemManager : public lumo::Behaviour {
    LUMO_BEHAVIOUR(ParticleSystemManager)
public:
    float mParticleActiveDistanceSqrd = 100.0f;  // squared scene units

private:
    void Awake();
    void Update();

    std::vector<lumo::ParticleSystem*> mParticleSystems;
    int mUpdateParticlesPerFrameMax = 30;
    int mUpdateParticlesFramesTotal = 0;
    int mFramesCount = 0;
};
