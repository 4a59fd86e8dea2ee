#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

namespace {

using lumo::GameObject;

std::vector<std::string> entered;

class TriggerLog : public lumo::Behaviour {
    LUMO_BEHAVIOUR(TriggerLog)
    void OnTriggerEnter(lumo::Collider& other) {
        entered.push_back(Name() + " <- " + other.Name());
    }
};

class FaultyTrigger : public lumo::Behaviour {
    LUMO_BEHAVIOUR(FaultyTrigger)
    void OnTriggerEnter(lumo::Collider&) { throw std::runtime_error("sparks"); }
};

class TriggerTest : public lumo::test::EngineFixture {
protected:
    TriggerTest() { entered.clear(); }
    GameObject& Object(const std::string& name, glm::vec3 position) {
        GameObject& object = ActiveScene().CreateObject(name);
        object.GetTransform().SetPosition(position);
        return object;
    }
    GameObject& Volume(const std::string& name, glm::vec3 position) {
        GameObject& volume = Object(name, position);
        auto& box = volume.AddComponent<lumo::BoxCollider>();
        box.SetSize({2, 2, 2});
        box.SetTrigger(true);
        volume.AddComponent<TriggerLog>();
        return volume;
    }
    lumo::PhysicsWorld physics{*engine};
};

// A ball dropped through a trigger volume calls OnTriggerEnter once on each side, with the
// other's collider, and falls on through it; a static box overlapping the volume calls nothing.
TEST_F(TriggerTest, ABodyEnteringATriggerCallsBothSidesOnce) {
    Volume("Weld", {0, 0, 0});
    GameObject& wall = Object("Wall", {0.8f, 0, 0});
    wall.AddComponent<lumo::BoxCollider>();
    wall.AddComponent<TriggerLog>();
    GameObject& ball = Object("Ball", {0, 3, 0});
    ball.AddComponent<lumo::Rigidbody>();
    ball.AddComponent<lumo::SphereCollider>().SetRadius(0.2f);
    ball.AddComponent<TriggerLog>();
    RunFrames(60);
    EXPECT_EQ(entered, (std::vector<std::string>{"Weld <- Ball", "Ball <- Weld"}));
    EXPECT_LT(ball.GetTransform().Position().y, -2.0f) << "a trigger stops nothing";
}

// A character walking into a trigger enters it; one that leaves and comes back enters again.
TEST_F(TriggerTest, ACharacterEntersAgainAfterLeaving) {
    Volume("Gate", {0, 0, 0});
    GameObject& walker = Object("Walker", {-4, 0, 0});
    auto& controller = walker.AddComponent<lumo::CharacterController>();
    controller.SetSize(0.3f, 1.0f);
    for (float step : {4.0f, 4.0f, -4.0f}) {
        controller.Move({step, 0, 0});
        RunFrames(2);
    }
    EXPECT_EQ(entered, (std::vector<std::string>{"Gate <- Walker", "Gate <- Walker"}));
}

// An error in a trigger hook is logged with the type and hook; the other side still hears.
TEST_F(TriggerTest, AThrowingHookIsLoggedAndTheFrameGoesOn) {
    lumo::test::LogCapture log;
    Volume("Weld", {0, 0, 0}).AddComponent<FaultyTrigger>();
    GameObject& ball = Object("Ball", {0, 3, 0});
    ball.AddComponent<lumo::Rigidbody>();
    ball.AddComponent<lumo::SphereCollider>().SetRadius(0.2f);
    ball.AddComponent<TriggerLog>();
    RunFrames(60);
    EXPECT_TRUE(log.Contains(lumo::LogChannel::Error, "FaultyTrigger.OnTriggerEnter: sparks"));
    EXPECT_EQ(entered, (std::vector<std::string>{"Weld <- Ball", "Ball <- Weld"}));
}

}  // namespace
