#pragma once
#include <span>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>

namespace lumo {

// One slice of a camera's view as a directional light's orthographic shadow view.
struct Cascade {
    glm::mat4 view{1.0f};        // world to light space: the light's rotation only
    glm::mat4 projection{1.0f};  // light space to clip space
    float end = 0.0f;            // the view depth where the slice ends
    float texelSize = 0.0f;      // world units per map texel
};

// Cuts the camera's view depth from its near plane to `distance` (at most its far plane) into
// as many slices as `cascades` holds, thin near the eye where texels matter most, and fits a
// light-space box round each slice's bounding sphere. The sphere depends only on the slice's
// shape, so it keeps its size as the camera turns, and its centre snaps to whole texels of a
// `resolution` map, so a moving camera moves the map by whole texels and edges do not shimmer.
// Each box reaches `casterReach` further towards the light, for casters outside the view.
void FitCascades(const glm::mat4& cameraView, const glm::mat4& cameraProjection,
                 const glm::quat& lightRotation, float distance, int resolution, float casterReach,
                 std::span<Cascade> cascades);

}  // namespace lumo
