#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "behaviours/BotLook.h"
#include "behaviours/PilotLook.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"

namespace {

// "calm" and, once the flag holds, "startled", which goes back to calm when its clip (none)
// is over.
std::shared_ptr<lumo::AnimatorController> Startles(const char* flag) {
    auto controller = std::make_shared<lumo::AnimatorController>();
    controller->parameters = {{flag}};
    lumo::AnimatorLayerDesc& layer = controller->layers.emplace_back();
    layer.states = {
        {.name = "calm",
         .transitions = {{.destination = "startled", .conditions = {{flag, true}}}}},
        {.name = "startled", .transitions = {{.destination = "calm", .hasExitTime = true}}},
    };
    return controller;
}

// After the animators and the frame tasks of each frame, before its end: what the flags are
// while the frame is drawn.
struct Frame {
    bool pilot, robot;
};
std::vector<Frame> frames;

class FlagWatch : public lumo::Behaviour {
    LUMO_BEHAVIOUR(FlagWatch)
public:
    lumo::Animator* pilot = nullptr;
    lumo::Animator* robot = nullptr;

private:
    void LateUpdate() {
        frames.push_back({pilot->GetBool("Startled"), robot->GetBool("StartledBOT")});
    }
};

class StartleLookTest : public lumo::test::EngineFixture {
protected:
    StartleLookTest() {
        frames.clear();
        pilot.SetController(Startles("Startled"));
        robot.SetController(Startles("StartledBOT"));
        watch.pilot = &pilot;
        watch.robot = &robot;
        RunFrames(1);
    }
    static lumo::Animator& Character(lumo::GameObject& object) {
        return object.AddComponent<lumo::Animator>();
    }

    lumo::AnimationSystem animation{*engine};
    lumo::GameObject& pilotObject = ActiveScene().CreateObject("Pilot");
    lumo::Animator& pilot = Character(pilotObject);
    PilotLook& pilotLook = pilotObject.AddComponent<PilotLook>();
    lumo::GameObject& robotObject = ActiveScene().CreateObject("Robot");
    lumo::Animator& robot = Character(robotObject);
    BotLook& botLook = robotObject.AddComponent<BotLook>();
    FlagWatch& watch = ActiveScene().CreateObject("Watch").AddComponent<FlagWatch>();
};

// Half a second after a startle the pilot's flag is up for one frame and the robot's stays up;
// each startle of the pilot is a pulse of its own.
TEST_F(StartleLookTest, ThePilotsFlagIsAOneFramePulseAndTheRobotsALatch) {
    pilotObject.SendMessage("TransitionToStartled");
    robotObject.SendMessage("TransitionToStartled");
    frames.clear();
    RunFrames(24);  // 0.48 s
    for (const Frame& f : frames) EXPECT_FALSE(f.pilot || f.robot) << "before half a second";
    frames.clear();
    for (int i = 0; i < 40; ++i) {
        RunFrames(1);
        EXPECT_FALSE(pilot.GetBool("Startled")) << "down again by the end of every frame";
    }
    int pulses = 0;
    bool latched = false;
    for (const Frame& f : frames) {
        pulses += f.pilot;
        if (f.pilot) EXPECT_TRUE(f.robot) << "both rise in the same frame";
        if (latched) EXPECT_TRUE(f.robot) << "the robot stays startled";
        latched = latched || f.robot;
    }
    EXPECT_EQ(pulses, 1);
    EXPECT_TRUE(latched);
    EXPECT_TRUE(robot.GetBool("StartledBOT"));

    // Two startles a frame apart: two tasks, two pulses.
    pilotLook.TransitionToStartled();
    RunFrames(1);
    pilotLook.TransitionToStartled();
    frames.clear();
    RunFrames(40);
    pulses = 0;
    for (const Frame& f : frames) pulses += f.pilot;
    EXPECT_EQ(pulses, 2);
}

// The animator sees the pilot's one-frame flag: the pilot goes into its startled state.
TEST_F(StartleLookTest, ThePulseSetsOffThePilotsStartledState) {
    pilotLook.TransitionToStartled();
    bool startled = false;
    for (int i = 0; i < 40 && !startled; ++i) {
        RunFrames(1);
        startled = pilot.GetCurrentAnimatorStateInfo(0).IsName("startled");
    }
    EXPECT_TRUE(startled);
}

}  // namespace
