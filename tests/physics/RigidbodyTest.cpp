#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

namespace {

using lumo::GameObject;
using lumo::Rigidbody;

class PhysicsTest : public lumo::test::EngineFixture {
protected:
    GameObject& Object(const std::string& name, glm::vec3 position) {
        GameObject& object = ActiveScene().CreateObject(name);
        object.GetTransform().SetPosition(position);
        return object;
    }
    // A static slab whose top is at y = 0.
    void Ground() {
        Object("Ground", {0, -0.5f, 0}).AddComponent<lumo::BoxCollider>().SetSize({40, 1, 40});
    }
    float Seconds(float seconds) {
        RunFrames(static_cast<int>(std::lround(seconds / FRAME_STEP)));
        return seconds;
    }

    lumo::PhysicsWorld physics{*engine};
};

enum class Shape { Box, Sphere, Capsule };
enum class Floor { Box, Mesh };
struct Landing {
    Shape shape;
    Floor floor;
    float restingHeight;  // of the object's origin
};

class LandingTest : public PhysicsTest, public ::testing::WithParamInterface<Landing> {};

// Bodies of each shape fall onto a static box or a static triangle mesh and come to rest on it,
// their poses written back to their transforms.
TEST_P(LandingTest, ABodyFallsAndRestsOnTheFloor) {
    const Landing& landing = GetParam();
    if (landing.floor == Floor::Box) {
        Ground();
    } else {
        auto& mesh = Object("Terrain", {0, 0, 0}).AddComponent<lumo::MeshCollider>();
        mesh.SetMesh({{-20, 0, -20}, {20, 0, -20}, {20, 0, 20}, {-20, 0, 20}}, {0, 2, 1, 0, 3, 2});
    }
    GameObject& falling = Object("Falling", {0.3f, 4, -0.2f});
    falling.AddComponent<Rigidbody>();
    switch (landing.shape) {
        case Shape::Box: falling.AddComponent<lumo::BoxCollider>(); break;
        case Shape::Sphere: falling.AddComponent<lumo::SphereCollider>(); break;
        case Shape::Capsule: falling.AddComponent<lumo::CapsuleCollider>(); break;
    }
    Seconds(0.5f);
    EXPECT_LT(falling.GetTransform().Position().y, 3.0f) << "it falls";
    Seconds(4.0f);
    const glm::vec3 rest = falling.GetTransform().Position();
    EXPECT_NEAR(rest.y, landing.restingHeight, 0.05f);
    EXPECT_NEAR(rest.x, 0.3f, 0.05f);
    EXPECT_LT(glm::length(falling.GetComponent<Rigidbody>()->Velocity()), 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, LandingTest,
                         ::testing::Values(Landing{Shape::Box, Floor::Box, 0.5f},
                                           Landing{Shape::Sphere, Floor::Box, 0.5f},
                                           Landing{Shape::Capsule, Floor::Box, 1.0f},
                                           Landing{Shape::Sphere, Floor::Mesh, 0.5f},
                                           Landing{Shape::Box, Floor::Mesh, 0.5f}));

// The world steps once per fixed step, by the interval in force: at 0.1 s a body moves every
// fifth 0.02 s frame, and its velocity is what gravity gave it over the steps taken.
TEST_F(PhysicsTest, StepsAtTheFixedIntervalInForce) {
    lumo::Time::SetFixedDeltaTime(0.1f);
    GameObject& falling = Object("Falling", {0, 100, 0});
    auto& body = falling.AddComponent<Rigidbody>();
    std::set<float> heights{falling.GetTransform().Position().y};
    for (int frame = 0; frame < 20; ++frame) {
        RunFrames(1);
        heights.insert(falling.GetTransform().Position().y);
    }
    EXPECT_EQ(heights.size(), 5u);  // where it started, then 0.4 s of frames: four steps
    EXPECT_NEAR(body.Velocity().y, -9.81f * 0.4f, 1e-3f);
    lumo::Time::SetFixedDeltaTime(0.02f);
}

// Puts its body back at y = 100, at rest, in every fixed update.
class Holder : public lumo::Behaviour {
    LUMO_BEHAVIOUR(Holder)
    void FixedUpdate() {
        GetTransform().SetPosition({0, 100, 0});
        GetComponent<Rigidbody>()->SetVelocity({0, 0, 0});
    }
};

// The step follows the fixed updates of its own fixed step: what they set is what it moves on
// from, so after each frame the body has fallen one step's worth below where they put it.
TEST_F(PhysicsTest, EachStepRunsAfterThatStepsFixedUpdates) {
    GameObject& held = Object("Held", {0, 0, 0});
    held.AddComponent<Rigidbody>();
    held.AddComponent<Holder>();
    for (int frame = 0; frame < 3; ++frame) {
        RunFrames(1);
        EXPECT_NEAR(held.GetTransform().Position().y, 100.0f - 9.81f * 0.02f * 0.02f, 1e-4f);
        EXPECT_NEAR(held.GetComponent<Rigidbody>()->Velocity().y, -9.81f * 0.02f, 1e-4f);
    }
}

TEST_F(PhysicsTest, ANegativeFixedStepIsRefusedAndTheWorldGoesOn) {
    GameObject& falling = Object("Falling", {0, 100, 0});
    falling.AddComponent<Rigidbody>();
    try {
        lumo::Time::SetFixedDeltaTime(-0.5f);
        FAIL() << "a negative interval was taken";
    } catch (const std::exception& error) {
        EXPECT_NE(std::string(error.what()).find("fixed-step interval must be positive"),
                  std::string::npos)
            << error.what();
    }
    EXPECT_FLOAT_EQ(lumo::Time::FixedDeltaTime(), 0.02f);
    Seconds(0.2f);
    EXPECT_LT(falling.GetTransform().Position().y, 99.9f);
}

// Moving a dynamic body's transform by hand places the body there; a kinematic body follows its
// transform and shoves a resting body out of its way; a resting body falls asleep and wakes when
// given a velocity.
TEST_F(PhysicsTest, TransformsPlaceBodiesAndKinematicBodiesPush) {
    Ground();
    GameObject& ball = Object("Ball", {0, 0.5f, 0});
    auto& body = ball.AddComponent<Rigidbody>();
    ball.AddComponent<lumo::SphereCollider>();
    Seconds(3.0f);
    EXPECT_TRUE(body.IsSleeping());
    body.SetVelocity({0, 5, 0});
    EXPECT_FALSE(body.IsSleeping());
    Seconds(0.1f);
    EXPECT_GT(ball.GetTransform().Position().y, 0.6f);

    ball.GetTransform().SetPosition({5, 0.5f, 0});
    body.SetVelocity({0, 0, 0});
    Seconds(0.1f);
    EXPECT_NEAR(ball.GetTransform().Position().x, 5.0f, 0.01f);

    GameObject& pusher = Object("Pusher", {3, 0.5f, 0});
    pusher.AddComponent<Rigidbody>().SetKinematic(true);
    pusher.AddComponent<lumo::BoxCollider>();
    for (int frame = 0; frame < 100; ++frame) {
        pusher.GetTransform().Translate({0.04f, 0, 0});
        RunFrames(1);
    }
    EXPECT_NEAR(pusher.GetTransform().Position().y, 0.5f, 1e-5f) << "gravity leaves it alone";
    EXPECT_GT(ball.GetTransform().Position().x, 6.0f) << "pushed ahead";
}

// Switching an object off takes its body out of the world where it stands; back on, it falls on.
TEST_F(PhysicsTest, AnInactiveObjectsBodyStandsStill) {
    GameObject& falling = Object("Falling", {0, 100, 0});
    falling.AddComponent<Rigidbody>();
    falling.AddComponent<lumo::SphereCollider>();
    Seconds(0.2f);
    falling.SetActive(false);
    const float stopped = falling.GetTransform().Position().y;
    Seconds(0.5f);
    EXPECT_EQ(falling.GetTransform().Position().y, stopped);
    falling.SetActive(true);
    Seconds(0.2f);
    EXPECT_LT(falling.GetTransform().Position().y, stopped);
}

TEST_F(PhysicsTest, BadSizesAndMassesAreErrorsThatNameTheCollider) {
    lumo::test::LogCapture log;
    GameObject& object = Object("Crate", {0, 0, 0});
    struct Case {
        std::function<void()> call;
        std::string message;
    };
    const std::vector<Case> cases = {
        {[&] {
             object.AddComponent<lumo::BoxCollider>().SetSize({1, 0, 1});
         },
         "BoxCollider on 'Crate': size must be positive"},
        {[&] { object.AddComponent<lumo::SphereCollider>().SetRadius(-1); },
         "SphereCollider on 'Crate': radius must be positive"},
        {[&] { object.AddComponent<Rigidbody>().SetMass(0); },
         "Rigidbody on 'Crate': mass must be positive"},
        {[&] {
             object.AddComponent<lumo::MeshCollider>().SetMesh({{0, 0, 0}}, {0, 0, 1});
         },
         "MeshCollider on 'Crate': index 1 past its 1 vertices"},
    };
    for (const Case& c : cases) {
        try {
            c.call();
            ADD_FAILURE() << "no error for: " << c.message;
        } catch (const std::exception& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
    RunFrames(2);
}

}  // namespace
