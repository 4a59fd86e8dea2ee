#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"

namespace lumo {

// A directional light shining along its object's forward direction. The forward renderer
// lights each view with the first enabled one.
class Light : public Behaviour {
    LUMO_BEHAVIOUR(Light)
public:
    glm::vec3 color{1.0f};
    float intensity = 1.0f;

    static Light* FirstEnabled();

private:
    void OnEnable();
    void OnDisable();
    static std::vector<Light*>& Enabled();
};

}  // namespace lumo
