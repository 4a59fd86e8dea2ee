#include "behaviours/ParticleSystemManager.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"

void ParticleSystemManager::Awake() {
    GetGameObject().GetComponentsInChildren(mParticleSystems);
    if (mParticleSystems.empty()) {
        SetEnabled(false);
        return;
    }
    const int count = static_cast<int>(mParticleSystems.size());
    // An exact multiple of the maximum leaves one frame of the cycle with nothing to examine.
    mUpdateParticlesFramesTotal =
        count > mUpdateParticlesPerFrameMax ? count / mUpdateParticlesPerFrameMax + 1 : 1;
}

void ParticleSystemManager::Update() {
    // The off-screen phase switches the main camera off: nothing to measure distances from.
    const lumo::Camera* camera = lumo::Camera::Main();
    if (!camera) return;
    const glm::vec3 eye = camera->GetTransform().Position();
    const int k = mFramesCount;
    const int m = mUpdateParticlesPerFrameMax;
    const int end = std::min(static_cast<int>(mParticleSystems.size()), (k + 1) * m);
    for (int i = k * m; i < end; ++i) {
        lumo::ParticleSystem& system = *mParticleSystems[i];
        const glm::vec3 offset = system.GetTransform().Position() - eye;
        const bool near = glm::dot(offset, offset) < mParticleActiveDistanceSqrd;
        if (system.enableEmission != near) system.SetEmission(near, false);
    }
    mFramesCount = k + 1 == mUpdateParticlesFramesTotal ? 0 : k + 1;
}
