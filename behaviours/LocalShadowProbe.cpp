/*
 * Sends the probe's position, box, blur settings and cube to global shader values once at Start,
 * and again on each update while updateShaderValues is set. Being global, the values are shared:
 * with several probes, the last one to publish wins. A change made to the fields later shows only
 * while that flag is on.
 */
#include "behaviours/LocalShadowProbe.h"

#include <glm/vec4.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/gfx/Shader.h"

void LocalShadowProbe::Start() { Publish(); }

void LocalShadowProbe::Update() {
    if (updateShaderValues) Publish();
}

void LocalShadowProbe::Publish() const {
    using lumo::gfx::Shader;
    Shader::SetGlobalVector("_cubemapPosition",
                            glm::vec4(GetGameObject().GetTransform().Position(), 0.0f));
    Shader::SetGlobalVector("_bboxMin", glm::vec4(boundingBoxMin, 0.0f));
    Shader::SetGlobalVector("_bboxMax", glm::vec4(boundingBoxMax, 0.0f));
    Shader::SetGlobalFloat("_shadowBlurDistance", shadowBlurDistance);
    Shader::SetGlobalFloat("_minShadowMip", minimumShadowMip);
    // Without a cube, shaders fall back to their default rather than another scene's cube.
    if (localShadowCubemap)
        Shader::SetGlobalTexture("_localShadowCube", *localShadowCubemap);
    else
        Shader::ClearGlobal("_localShadowCube");
}
