#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "support/PhysicsPile.h"

namespace {

using lumo::GameObject;
using lumo::Rigidbody;

class JointTest : public lumo::test::EngineFixture {
protected:
    GameObject& Bone(const std::string& name, glm::vec3 position) {
        GameObject& object = ActiveScene().CreateObject(name);
        object.GetTransform().SetPosition(position);
        object.AddComponent<Rigidbody>();
        object.AddComponent<lumo::CapsuleCollider>().SetSize(0.1f, 1.0f);
        return object;
    }
    lumo::PhysicsWorld physics{*engine};
};

struct Hold {
    std::string kind;
    std::function<lumo::Joint&(GameObject&)> add;
    glm::vec3 axis;
    bool staysPut;  // a weld holds the pose; the others let the body swing about the anchor
};

// One body hung from a fixed point of the world at its top, started sideways: a fixed joint
// keeps it where it was; a hinge (across the push) and a cone-twist joint (twisting about the
// bone, swinging in its cone) keep its top where it was while it swings, the hinge in the plane
// across its axis.
TEST_F(JointTest, EachJointHoldsItsBodyToTheWorld) {
    const std::vector<Hold> holds = {
        {"fixed",
         [](GameObject& o) -> lumo::Joint& { return o.AddComponent<lumo::FixedJoint>(); },
         {0, 0, 1},
         true},
        {"hinge",
         [](GameObject& o) -> lumo::Joint& { return o.AddComponent<lumo::HingeJoint>(); },
         {0, 0, 1},
         false},
        {"cone",
         [](GameObject& o) -> lumo::Joint& { return o.AddComponent<lumo::ConeTwistJoint>(); },
         {0, 1, 0},
         false},
    };
    for (std::size_t i = 0; i < holds.size(); ++i) {
        const glm::vec3 start(10.0f * static_cast<float>(i), 5, 0);
        GameObject& bob = Bone(holds[i].kind, start);
        lumo::Joint& joint = holds[i].add(bob);
        joint.anchor = {0, 0.5f, 0};
        joint.axis = holds[i].axis;
        bob.GetComponent<Rigidbody>()->SetVelocity({2, 0, 0});
    }
    std::vector<float> farthest(holds.size(), 0.0f);
    for (int frame = 0; frame < 60; ++frame) {
        RunFrames(1);
        for (std::size_t i = 0; i < holds.size(); ++i) {
            SCOPED_TRACE(holds[i].kind);
            const glm::vec3 start(10.0f * static_cast<float>(i), 5, 0);
            const lumo::Transform& bob = GameObject::Find(holds[i].kind)->GetTransform();
            const glm::vec3 anchor = bob.TransformPoint({0, 0.5f, 0});
            ASSERT_LT(glm::length(anchor - (start + glm::vec3(0, 0.5f, 0))), 0.02f);
            if (holds[i].kind == "hinge") {
                ASSERT_NEAR(bob.Position().z, 0.0f, 0.01f);
            }
            farthest[i] = std::max(farthest[i], glm::length(bob.Position() - start));
        }
    }
    for (std::size_t i = 0; i < holds.size(); ++i) {
        if (holds[i].staysPut)
            EXPECT_LT(farthest[i], 0.02f) << holds[i].kind;
        else
            EXPECT_GT(farthest[i], 0.2f) << holds[i].kind << " swings";
    }
}

// The starfish rig: every bone a child of the one before. Poses are written back parents
// first, so after the arms fall every joint still meets in the transforms (what a skinned mesh
// reads): each elbow bone's top is at the tip of the bone it hangs from.
TEST_F(JointTest, ANestedRigKeepsItsJointsTogetherInItsTransforms) {
    const lumo::test::Starfish rig = lumo::test::BuildStarfish(ActiveScene(), {0, 10, 0});
    std::vector<float> before;
    for (const auto& arm : rig.bones) before.push_back(arm[1]->Position().y);
    RunFrames(100);
    for (std::size_t arm = 0; arm < rig.bones.size(); ++arm) {
        const lumo::Transform& upper = *rig.bones[arm][0];
        const lumo::Transform& lower = *rig.bones[arm][1];
        const glm::vec3 tip = upper.TransformPoint({0, -0.5f, 0});
        const glm::vec3 top = lower.TransformPoint({0, 0.5f, 0});
        EXPECT_LT(glm::length(tip - top), 0.03f) << lower.Name();
        EXPECT_LT(lower.Position().y, before[arm] - 0.3f) << lower.Name() << " hangs down";
    }
}

// Joining a body to itself is refused at once, naming the joint; the frame goes on.
TEST_F(JointTest, ABodyJoinedToItselfIsAnError) {
    GameObject& arm = Bone("Arm", {0, 5, 0});
    auto& joint = arm.AddComponent<lumo::HingeJoint>();
    try {
        joint.SetConnectedBody(arm.GetComponent<Rigidbody>());
        FAIL() << "a body was joined to itself";
    } catch (const std::exception& error) {
        EXPECT_STREQ(error.what(), "HingeJoint on 'Arm': cannot join body 'Arm' to itself");
    }
    EXPECT_EQ(joint.ConnectedBody(), nullptr);
    RunFrames(25);
    EXPECT_NEAR(arm.GetTransform().Position().y, 5.0f, 0.01f) << "still held by the world";
}

}  // namespace
