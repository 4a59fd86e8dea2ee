#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/Error.h"
#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"

namespace {

using glm::vec3;

void ExpectNear(vec3 actual, vec3 expected, float tolerance = 1e-4f) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(actual, expected, tolerance)))
        << "actual (" << actual.x << ", " << actual.y << ", " << actual.z << ") expected ("
        << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// q and -q are the same rotation.
void ExpectRotation(glm::quat actual, vec3 eulerDegrees) {
    const glm::quat expected = lumo::Transform::FromEulerDegrees(eulerDegrees);
    EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, 1e-5f)
        << "expected Euler (" << eulerDegrees.x << ", " << eulerDegrees.y << ", " << eulerDegrees.z
        << ")";
}

class TransformTest : public lumo::test::EngineFixture {
protected:
    lumo::Transform& Make(const char* name) {
        return ActiveScene().CreateObject(name).GetTransform();
    }
};

TEST_F(TransformTest, WorldPoseComposesThroughParentsAndSurvivesReparenting) {
    lumo::Transform& parent = Make("Parent");
    lumo::Transform& child = Make("Child");
    parent.SetPosition({10, 0, 0});
    parent.SetEulerAngles({0, 90, 0});
    parent.SetLocalScale(vec3(2.0f));
    child.SetParent(&parent, false);
    child.SetLocalPosition({0, 0, 1});  // one unit forward of the parent, scaled by 2
    ExpectNear(child.Position(), {12, 0, 0});
    ExpectNear(child.Forward(), {1, 0, 0});

    child.SetParent(nullptr);  // keeps the world pose
    ExpectNear(child.Position(), {12, 0, 0});
    ExpectNear(child.LocalScale(), vec3(2.0f));
    ExpectNear(child.EulerAngles(), {0, 90, 0});
}

// The world pose is cached: reading it, then changing an ancestor (a grandparent here, or a new
// parent), must give the new pose, its rotation, scale and inverse, and a new version.
TEST_F(TransformTest, CachedWorldPoseFollowsAncestorChanges) {
    lumo::Transform& root = Make("Root");
    lumo::Transform& middle = Make("Middle");
    lumo::Transform& leaf = Make("Leaf");
    middle.SetParent(&root, false);
    leaf.SetParent(&middle, false);
    middle.SetLocalPosition({0, 0, 1});
    leaf.SetLocalPosition({0, 0, 1});
    ExpectNear(leaf.Position(), {0, 0, 2});
    ExpectRotation(leaf.Rotation(), {0, 0, 0});
    const std::uint32_t version = leaf.Version();

    root.SetEulerAngles({0, 90, 0});
    root.SetLocalScale(vec3(3.0f));
    EXPECT_NE(leaf.Version(), version);
    ExpectNear(leaf.Position(), {6, 0, 0});
    ExpectRotation(leaf.Rotation(), {0, 90, 0});
    ExpectNear(leaf.LossyScale(), vec3(3.0f));
    ExpectNear(vec3(leaf.WorldToLocalMatrix() * glm::vec4(6, 0, 0, 1)), {0, 0, 0});

    lumo::Transform& other = Make("Other");
    other.SetPosition({0, 5, 0});
    leaf.SetParent(&other, false);  // local pose kept, so the world pose moves
    ExpectNear(leaf.Position(), {0, 5, 1});
    ExpectRotation(leaf.Rotation(), {0, 0, 0});
    ExpectNear(leaf.LossyScale(), vec3(1.0f));
    leaf.SetPosition({1, 1, 1});
    ExpectNear(leaf.LocalPosition(), {1, -4, 1});
}

struct AxesCase {
    const char* name;
    vec3 euler;
    vec3 forward, right, up;
};

// Left-handed, y up, forward +z; roll, then pitch, then yaw. The composed cases fail for any
// other order.
TEST_F(TransformTest, EulerAnglesTurnTheAxesOfTheConvention) {
    const AxesCase cases[] = {
        {"none", {0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
        {"pitch 90 looks down", {90, 0, 0}, {0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {"yaw 90 looks along +x", {0, 90, 0}, {1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {"roll 90 turns right up", {0, 0, 90}, {0, 0, 1}, {0, 1, 0}, {-1, 0, 0}},
        {"pitch before yaw", {90, 90, 0}, {0, -1, 0}, {0, 0, -1}, {1, 0, 0}},
        {"roll before pitch", {90, 0, 90}, {0, -1, 0}, {0, 0, 1}, {-1, 0, 0}},
        {"roll before yaw", {0, 90, 90}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
    };
    lumo::Transform& t = Make("T");
    for (const AxesCase& c : cases) {
        SCOPED_TRACE(c.name);
        t.SetEulerAngles(c.euler);
        ExpectNear(t.Forward(), c.forward);
        ExpectNear(t.Right(), c.right);
        ExpectNear(t.Up(), c.up);
    }
}

TEST_F(TransformTest, EulerAnglesRoundTripInDegrees) {
    lumo::Transform& t = Make("T");
    for (vec3 angles : {vec3(30, 45, 60), vec3(0, 270, 0), vec3(350, 10, 5), vec3(0, 0, 90),
                        vec3(90, 30, 0), vec3(270, 200, 0)}) {
        t.SetEulerAngles(angles);
        ExpectNear(t.EulerAngles(), angles, 1e-3f);
    }
}

TEST_F(TransformTest, LookAtPointsForwardAtTheTargetWithUpKept) {
    lumo::Transform& camera = Make("Camera");
    camera.SetPosition({0, 5, 10});
    camera.LookAt({0, 5, 0});
    ExpectNear(camera.Forward(), {0, 0, -1});
    camera.LookAt({10, 5, 10});
    ExpectNear(camera.Forward(), {1, 0, 0});
    ExpectNear(camera.Up(), {0, 1, 0});
    // Straight down is pitch 90, whose view has +z at the top.
    camera.LookAt({0, 0, 10});
    ExpectRotation(camera.Rotation(), {90, 0, 0});
}

// Looking at a point along a pitch and yaw turns the transform to exactly those angles: LookAt
// keeps up on the world's side, so the roll stays zero.
TEST_F(TransformTest, LookAtAgreesWithForwardAndEulerAngles) {
    lumo::Transform& camera = Make("Camera");
    const vec3 eye(1, -0.4f, 0.4f);
    camera.SetPosition(eye);
    for (vec3 angles :
         {vec3(0, 0, 0), vec3(30, 45, 0), vec3(330, 300, 0), vec3(10, 180, 0), vec3(80, 135, 0)}) {
        const vec3 direction = lumo::Transform::FromEulerDegrees(angles) * vec3(0, 0, 1);
        camera.LookAt(eye + 7.0f * direction);
        ExpectNear(camera.Forward(), direction);
        ExpectRotation(camera.Rotation(), angles);
    }
}

TEST_F(TransformTest, RotateTurnsInLocalSpaceAndRotateAroundMovesAndTurns) {
    lumo::Transform& t = Make("T");
    t.SetEulerAngles({0, 90, 0});
    t.Rotate({90, 0, 0});  // its own pitch: forward tilts down, its top leans along +x
    ExpectNear(t.Forward(), {0, -1, 0});
    ExpectNear(t.Up(), {1, 0, 0});

    t.SetRotation(glm::quat(1, 0, 0, 0));
    t.SetPosition({2, 0, 0});
    t.RotateAround({1, 0, 0}, {0, 1, 0}, 90.0f);  // clockwise seen from above
    ExpectNear(t.Position(), {1, 0, -1});
    ExpectNear(t.EulerAngles(), {0, 90, 0});
}

TEST_F(TransformTest, CannotParentUnderItsOwnDescendant) {
    lumo::Transform& a = Make("A");
    lumo::Transform& b = Make("B");
    b.SetParent(&a);
    EXPECT_THROW(a.SetParent(&b), lumo::Error);
    EXPECT_EQ(a.Find("B"), &b);
}

}  // namespace
