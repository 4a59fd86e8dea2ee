#include <gtest/gtest.h>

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

class TransformTest : public lumo::test::EngineFixture {
protected:
    lumo::Transform& Make(const char* name) { return ActiveScene().CreateObject(name).GetTransform(); }
};

TEST_F(TransformTest, WorldPoseComposesThroughParentsAndSurvivesReparenting) {
    lumo::Transform& parent = Make("Parent");
    lumo::Transform& child = Make("Child");
    parent.SetPosition({10, 0, 0});
    parent.SetEulerAngles({0, 90, 0});
    parent.SetLocalScale(vec3(2.0f));
    child.SetParent(&parent, false);
    child.SetLocalPosition({0, 0, -1});  // one unit forward of the parent, scaled by 2
    ExpectNear(child.Position(), {8, 0, 0});
    ExpectNear(child.Forward(), {-1, 0, 0});

    child.SetParent(nullptr);  // keeps the world pose
    ExpectNear(child.Position(), {8, 0, 0});
    ExpectNear(child.LocalScale(), vec3(2.0f));
    ExpectNear(child.EulerAngles(), {0, 90, 0});
}

TEST_F(TransformTest, EulerAnglesRoundTripInDegrees) {
    lumo::Transform& t = Make("T");
    for (vec3 angles : {vec3(30, 45, 60), vec3(0, 270, 0), vec3(350, 10, 5), vec3(0, 0, 90)}) {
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
}

TEST_F(TransformTest, RotateAroundMovesAndTurns) {
    lumo::Transform& t = Make("T");
    t.SetPosition({2, 0, 0});
    t.RotateAround({1, 0, 0}, {0, 1, 0}, 90.0f);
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
