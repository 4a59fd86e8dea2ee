#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"

namespace lumo::gfx {
class Texture;
}

// Publishes a local shadow cubemap made from this object's position, with its bounding box and
// blur settings, as global shader values (read by include/LocalShadow.glsl).
class LocalShadowProbe : public lumo::Behaviour {
    LUMO_BEHAVIOUR(LocalShadowProbe)
public:
    glm::vec3 boundingBoxMin{0.0f};  // world space
    glm::vec3 boundingBoxMax{0.0f};
    float shadowBlurDistance = 1.0f;
    float minimumShadowMip = 7.0f;
    const lumo::gfx::Texture* localShadowCubemap = nullptr;  // not owned
    bool updateShaderValues = false;  // publish again every frame (a probe that moves)

private:
    void Start();
    // Private, so that the off-screen phase's manual stepping leaves it to the engine.
    void Update();
    void Publish() const;
};
