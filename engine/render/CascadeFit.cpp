/*
 * Divides the camera's depth range into slices and fits an orthographic light projection around
 * each. FitCascades recovers the near plane's corners from the projection, SplitDepth places the
 * boundaries, and SliceSphere bounds each slice. The sphere is found in view space, so its radius
 * does not change as the camera moves or turns; with the centre snapped to whole texels, shadow
 * edges do not crawl.
 */
#include "engine/render/CascadeFit.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

namespace lumo {
namespace {

// How much of the split follows the logarithmic rule rather than even steps.
constexpr float LOGARITHMIC_SHARE = 0.75f;

// Index 0 gives nearDepth and index `count` farDepth; nearDepth must be above zero for the ratio.
// For depths 1 to 100, index 1 of 2: logarithmic 10, even 50.5, blended 7.5 + 12.625 = 20.125.
float SplitDepth(float nearDepth, float farDepth, int index, int count) {
    const float t = static_cast<float>(index) / static_cast<float>(count);
    const float logarithmic = nearDepth * std::pow(farDepth / nearDepth, t);
    const float even = nearDepth + (farDepth - nearDepth) * t;
    return LOGARITHMIC_SHARE * logarithmic + (1.0f - LOGARITHMIC_SHARE) * even;
}

struct Sphere {
    glm::vec3 center;
    float radius;
};

// The smallest sphere centred on the slice's axis that holds its eight corners, in view space.
Sphere SliceSphere(const std::array<glm::vec3, 4>& nearPlane, float nearDepth, float from,
                   float to) {
    std::array<glm::vec3, 8> corners;
    glm::vec3 nearCenter(0.0f);
    glm::vec3 farCenter(0.0f);
    for (int i = 0; i < 4; ++i) {
        // View rays pass through the eye at the origin, so a near-plane corner scales linearly
        // with depth.
        corners[i] = nearPlane[i] * (from / nearDepth);
        corners[i + 4] = nearPlane[i] * (to / nearDepth);
        nearCenter += corners[i] * 0.25f;
        farCenter += corners[i + 4] * 0.25f;
    }
    float nearReach = 0.0f;
    float farReach = 0.0f;
    for (int i = 0; i < 4; ++i) {
        const glm::vec3 toNear = corners[i] - nearCenter;
        const glm::vec3 toFar = corners[i + 4] - farCenter;
        nearReach = std::max(nearReach, glm::dot(toNear, toNear));
        farReach = std::max(farReach, glm::dot(toFar, toFar));
    }
    // Where the distances to the near and far corners are equal, if that lies in the slice.
    const glm::vec3 axis = farCenter - nearCenter;
    // The floor keeps the division below defined when the slice has no depth.
    const float length2 = std::max(glm::dot(axis, axis), 1e-12f);
    // Solves nearReach + t^2 L = farReach + (1 - t)^2 L, all squared lengths. With reaches 1 and 4
    // and L = 9, t = 12 / 18 = 2/3, and both sides are 5.
    const float t = std::clamp((farReach - nearReach + length2) / (2.0f * length2), 0.0f, 1.0f);
    const glm::vec3 center = nearCenter + axis * t;
    float radius2 = 0.0f;
    for (const glm::vec3& corner : corners)
        radius2 = std::max(radius2, glm::dot(corner - center, corner - center));
    return {center, std::sqrt(radius2)};
}

}  // namespace

void FitCascades(const glm::mat4& cameraView, const glm::mat4& cameraProjection,
                 const glm::quat& lightRotation, float distance, int resolution, float casterReach,
                 std::span<Cascade> cascades) {
    const glm::mat4 clipToView = glm::inverse(cameraProjection);
    const glm::mat4 viewToWorld = glm::inverse(cameraView);
    std::array<glm::vec3, 4> nearPlane;
    static constexpr glm::vec2 CORNERS[4] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    for (int i = 0; i < 4; ++i) {
        const glm::vec4 at = clipToView * glm::vec4(CORNERS[i], -1.0f, 1.0f);
        // The division by w undoes the perspective.
        nearPlane[i] = glm::vec3(at) / at.w;
    }
    const glm::vec4 farAt = clipToView * glm::vec4(0.0f, 0.0f, 1.0f, 1.0f);
    const float nearDepth = nearPlane[0].z;
    const float farDepth = std::min(distance, farAt.z / farAt.w);

    // Rotation only, without the camera's position, so the texel grid used for snapping stays
    // fixed in the world.
    const glm::mat4 lightView = glm::mat4_cast(glm::conjugate(lightRotation));
    const int count = static_cast<int>(cascades.size());
    float from = nearDepth;
    for (int i = 0; i < count; ++i) {
        // The last slice takes farDepth itself, free of rounding from the power.
        const float to = i + 1 == count ? farDepth : SplitDepth(nearDepth, farDepth, i + 1, count);
        const Sphere sphere = SliceSphere(nearPlane, nearDepth, from, to);
        const float radius = sphere.radius;
        const float texel = 2.0f * radius / static_cast<float>(resolution);
        const glm::vec3 center =
            glm::vec3(lightView * viewToWorld * glm::vec4(sphere.center, 1.0f));
        // Moves the centre by less than one texel: with texel 0.02, 3.507 becomes 3.50.
        const float x = std::floor(center.x / texel) * texel;
        const float y = std::floor(center.y / texel) * texel;
        // The near side is pulled back by casterReach, towards the light, so casters outside the
        // slice still reach the map.
        cascades[i] = {
            .view = lightView,
            .projection = glm::orthoLH_NO(x - radius, x + radius, y - radius, y + radius,
                                          center.z - radius - casterReach, center.z + radius),
            .end = to,
            .texelSize = texel};
        from = to;
    }
}

}  // namespace lumo
