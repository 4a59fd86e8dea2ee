#pragma once
#include <glm/vec3.hpp>

namespace lumo {

class ParticleSystem;

// Where a particle starts and which way it leaves, in the emitter's space, from three randoms
// in [0, 1).
struct EmitterSample {
    glm::vec3 position;
    glm::vec3 direction;  // unit length
};
EmitterSample SampleEmitter(const ParticleSystem& system, float u, float v, float w);

}  // namespace lumo
