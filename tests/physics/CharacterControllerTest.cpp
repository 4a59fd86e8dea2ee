#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "support/EngineFixture.h"

namespace {

using lumo::GameObject;

class CharacterControllerTest : public lumo::test::EngineFixture {
protected:
    CharacterControllerTest() {
        Box("Ground", {0, -0.5f, 0}, {40, 1, 40});
        Box("Wall", {3, 1, 0}, {1, 2, 40});  // its face at x = 2.5
        walker.GetTransform().SetPosition({0, 2, 0});
        controller.SetSize(0.5f, 2.0f);
    }
    void Box(const std::string& name, glm::vec3 position, glm::vec3 size) {
        GameObject& object = ActiveScene().CreateObject(name);
        object.GetTransform().SetPosition(position);
        object.AddComponent<lumo::BoxCollider>().SetSize(size);
    }
    glm::vec3 At() const { return walker.GetTransform().Position(); }

    lumo::PhysicsWorld physics{*engine};
    GameObject& walker = ActiveScene().CreateObject("Walker");
    lumo::CharacterController& controller = walker.AddComponent<lumo::CharacterController>();
};

// Moved down, it stops on the ground a skin's width above it and is grounded; moved level it is
// not; moved on a slant into a wall, it stops at the wall and slides along it.
TEST_F(CharacterControllerTest, MoveCollidesAndSlides) {
    controller.Move({0, -5, 0});
    EXPECT_NEAR(At().y, 1.0f + controller.skinWidth, 0.01f);
    EXPECT_TRUE(controller.IsGrounded());
    controller.Move({0.5f, 0, 0});
    EXPECT_FALSE(controller.IsGrounded());
    EXPECT_NEAR(At().x, 0.5f, 1e-4f);

    controller.Move({4, 0, 4});
    EXPECT_NEAR(At().x, 2.0f - controller.skinWidth, 0.01f) << "stopped by the wall";
    EXPECT_GT(At().z, 3.0f) << "slid along it";
    EXPECT_FALSE(controller.IsGrounded());
    controller.Move({1, -0.1f, 0});
    EXPECT_TRUE(controller.IsGrounded());
    EXPECT_LT(At().x, 2.0f);
}

// It shoves a dynamic body it walks into.
TEST_F(CharacterControllerTest, ItPushesBodies) {
    controller.Move({0, -5, 0});
    GameObject& crate = ActiveScene().CreateObject("Crate");
    crate.GetTransform().SetPosition({1.2f, 0.5f, 0});
    crate.AddComponent<lumo::Rigidbody>();
    crate.AddComponent<lumo::BoxCollider>();
    RunFrames(5);
    for (int frame = 0; frame < 30; ++frame) {
        walker.GetTransform().Translate({0.05f, 0, 0});  // by hand: the crate is in the way
        RunFrames(1);
    }
    EXPECT_GT(crate.GetTransform().Position().x, 1.5f);
}

TEST_F(CharacterControllerTest, MovingADisabledControllerIsAnError) {
    controller.SetEnabled(false);
    try {
        controller.Move({1, 0, 0});
        FAIL() << "a disabled controller moved";
    } catch (const std::exception& error) {
        EXPECT_STREQ(error.what(),
                     "CharacterController on 'Walker': Move needs the controller "
                     "enabled in a physics world");
    }
}

}  // namespace
