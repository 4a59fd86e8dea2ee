#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

#include "engine/core/Transform.h"
#include "engine/render/CascadeFit.h"

namespace lumo {
namespace {

using glm::vec3;

constexpr int RESOLUTION = 1024;
constexpr float DISTANCE = 60.0f;
constexpr float REACH = 30.0f;
constexpr float NEAR_CLIP = 0.3f;

struct Pose {
    vec3 position;
    vec3 euler;
};

glm::mat4 CameraView(const Pose& pose) {
    return glm::inverse(glm::translate(glm::mat4(1.0f), pose.position) *
                        glm::mat4_cast(Transform::FromEulerDegrees(pose.euler)));
}

glm::mat4 CameraProjection() {
    return glm::perspectiveLH_NO(glm::radians(60.0f), 16.0f / 9.0f, NEAR_CLIP, 500.0f);
}

const glm::quat SUN = Transform::FromEulerDegrees({50, 30, 0});

std::array<Cascade, 4> Fit(const Pose& pose) {
    std::array<Cascade, 4> cascades;
    FitCascades(CameraView(pose), CameraProjection(), SUN, DISTANCE, RESOLUTION, REACH, cascades);
    return cascades;
}

// Walking and turning, by amounts that are no whole number of texels.
constexpr Pose POSES[] = {{{0, 2, 0}, {10, 0, 0}},
                          {{0.013f, 2.007f, 0.31f}, {10, 0, 0}},
                          {{3.7f, 2.5f, -8.21f}, {12, 47, 0}},
                          {{-41.3f, 9, 17.9f}, {35, 200, 5}}};

// A moving camera moves each map by whole texels: a fixed point of the world sits at the same
// place within its texel in every pose, and texels keep their size.
TEST(CascadeFitTest, MapsMoveByWholeTexelsAsTheCameraMovesAndTurns) {
    const glm::vec4 point(5.3f, 0.7f, 11.9f, 1.0f);
    const std::array<Cascade, 4> first = Fit(POSES[0]);
    for (const Pose& pose : POSES) {
        const std::array<Cascade, 4> cascades = Fit(pose);
        for (int i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(cascades[i].texelSize, first[i].texelSize) << i;
            const auto texelPlace = [&](const Cascade& c) {
                const glm::vec4 clip = c.projection * c.view * point;
                const glm::vec2 texels = (glm::vec2(clip) * 0.5f + 0.5f) * float(RESOLUTION);
                return texels - glm::floor(texels);
            };
            const glm::vec2 expected = texelPlace(first[i]);
            const glm::vec2 actual = texelPlace(cascades[i]);
            // Up to a wrap at the texel's edge.
            for (int axis = 0; axis < 2; ++axis) {
                const float difference = std::abs(actual[axis] - expected[axis]);
                EXPECT_LT(std::min(difference, 1.0f - difference), 1e-2f) << i << " " << axis;
            }
        }
    }
}

// Slices follow each other from the near plane to the shadow distance, thin ones first, each
// inside its box, and the boxes reach towards the light for casters outside the view.
TEST(CascadeFitTest, EachSliceOfTheViewLiesInItsBox) {
    for (const Pose& pose : POSES) {
        const std::array<Cascade, 4> cascades = Fit(pose);
        const glm::mat4 viewToWorld = glm::inverse(CameraView(pose));
        const glm::mat4 clipToView = glm::inverse(CameraProjection());
        float from = NEAR_CLIP;
        float lastWidth = 0.0f;
        for (int i = 0; i < 4; ++i) {
            const Cascade& c = cascades[i];
            EXPECT_GT(c.end - from, lastWidth) << i;
            lastWidth = c.end - from;
            for (const float depth : {from, c.end})
                for (const glm::vec2 corner :
                     {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(-1, 1), glm::vec2(1, 1)}) {
                    const glm::vec4 onNear = clipToView * glm::vec4(corner, -1.0f, 1.0f);
                    const vec3 inView = vec3(onNear) / onNear.w * (depth / NEAR_CLIP);
                    const glm::vec4 clip =
                        c.projection * c.view * viewToWorld * glm::vec4(inView, 1.0f);
                    EXPECT_LE(glm::abs(clip.x), 1.0001f) << i;
                    EXPECT_LE(glm::abs(clip.y), 1.0001f) << i;
                    EXPECT_LE(glm::abs(clip.z), 1.0001f) << i;
                    // The same point as far as the reach towards the light is still inside.
                    const vec3 towardsLight = -(SUN * vec3(0, 0, 1));
                    const glm::vec4 above = c.projection * c.view *
                                            glm::vec4(vec3(viewToWorld * glm::vec4(inView, 1.0f)) +
                                                          towardsLight * (REACH * 0.99f),
                                                      1.0f);
                    EXPECT_GE(above.z, -1.0001f) << i;
                }
            from = c.end;
        }
        EXPECT_FLOAT_EQ(cascades[3].end, DISTANCE);
    }
}

}  // namespace
}  // namespace lumo
