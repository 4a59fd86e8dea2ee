/*
 * Tests visibility culling with plain matrix arithmetic, so no GL context is needed. A frustum is
 * extracted from a view-projection matrix and asked about boxes on either side of its planes; a
 * second test checks the axis-aligned box put around a rotated one.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/gfx/Frustum.h"

namespace lumo::gfx {
namespace {

struct BoxCase {
    const char* name;
    // Centre, then half-size on each axis: {0, 0, 5}, {1, 1, 1} spans z 4 to 6.
    Bounds box;
    bool visible;
};

// A camera at the origin looking along +Z (left-handed), 90 degrees wide, near 1, far 10.
TEST(FrustumTest, BoxesInsideOrCrossingAreVisible) {
    const glm::mat4 viewProjection =
        glm::perspectiveLH_NO(glm::radians(90.0f), 1.0f, 1.0f, 10.0f) *
        glm::lookAtLH(glm::vec3(0), glm::vec3(0, 0, 1), glm::vec3(0, 1, 0));
    const Frustum frustum = Frustum::FromMatrix(viewProjection);
    // At 90 degrees the half-width equals z. The box left of the cone ends at x = -7 while the
    // cone reaches only -6 at z = 6; the straddling one reaches x = -4.5. The enclosing box has no
    // corner inside, so testing corners alone would miss it.
    const BoxCase cases[] = {
        {"inside", {{0, 0, 5}, {1, 1, 1}}, true},
        {"behind", {{0, 0, -5}, {1, 1, 1}}, false},
        {"between eye and near", {{0, 0, 0.4f}, {0.1f, 0.1f, 0.1f}}, false},
        {"crossing near", {{0, 0, 1}, {0.2f, 0.2f, 0.2f}}, true},
        {"beyond far", {{0, 0, 12}, {1, 1, 1}}, false},
        {"crossing far", {{0, 0, 10.5f}, {1, 1, 1}}, true},
        {"left of the cone", {{-8, 0, 5}, {1, 1, 1}}, false},
        {"straddling the left plane", {{-5.5f, 0, 5}, {1, 1, 1}}, true},
        {"above the cone", {{0, 8, 5}, {1, 1, 1}}, false},
        {"enclosing the frustum", {{0, 0, 5}, {50, 50, 50}}, true},
    };
    for (const BoxCase& c : cases) EXPECT_EQ(frustum.Intersects(c.box), c.visible) << c.name;
    // Not mirrored: the left plane faces +x, the near plane faces forward.
    EXPECT_NEAR(frustum.Planes()[0].x, std::sqrt(0.5f), 1e-5f);
    EXPECT_NEAR(frustum.Planes()[4].z, 1.0f, 1e-5f);
}

TEST(FrustumTest, TransformedBoundsEncloseTheRotatedBox) {
    // Rotation applies first, so the centre stays at x = 3.
    const glm::mat4 turn = glm::rotate(glm::translate(glm::mat4(1.0f), glm::vec3(3, 0, 0)),
                                       glm::radians(45.0f), glm::vec3(0, 0, 1));
    const Bounds world = TransformBounds({{0, 0, 0}, {1, 1, 1}}, turn);
    EXPECT_NEAR(world.center.x, 3.0f, 1e-5f);
    // Each half-size sums the turned axes: cos 45 + sin 45 = 1.414.
    EXPECT_NEAR(world.extents.x, std::sqrt(2.0f), 1e-5f);
    EXPECT_NEAR(world.extents.y, std::sqrt(2.0f), 1e-5f);
    EXPECT_NEAR(world.extents.z, 1.0f, 1e-5f);
}

}  // namespace
}  // namespace lumo::gfx
