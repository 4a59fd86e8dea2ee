/*
 * Drives a small animator state machine frame by frame and checks which state it is in, how two
 * states blend and how bad names are refused. Each state's clip holds x at a different constant,
 * so the object's x position shows the blend directly. The fixture puts an animator with that
 * controller on an object named Bird, and the animation system advances it as frames run. Bools
 * set between frames, or by a task within one, trigger the transitions.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/Error.h"
#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"

namespace {

using lumo::AnimatedProperty;
using lumo::AnimationClip;
using lumo::AnimationCurve;
using lumo::AnimatorController;

// A clip holding the object at x = value, one second long, looping.
std::shared_ptr<AnimationClip> HoldX(float value) {
    auto clip = std::make_shared<AnimationClip>();
    clip->SetCurve("", AnimatedProperty::LocalPosition, 0,
                   AnimationCurve::Linear(0, value, 1, value));
    clip->wrapMode = lumo::WrapMode::Loop;
    return clip;
}

// idle -> walk while "walking" (a 0.1 s cross-fade); any -> startled on "Startled", at once.
std::shared_ptr<AnimatorController> Controller() {
    auto controller = std::make_shared<AnimatorController>();
    // A parameter has to be listed here before SetBool accepts it; an undeclared name throws.
    controller->parameters = {{"walking"}, {"Startled"}};
    lumo::AnimatorLayerDesc& layer = controller->layers.emplace_back();
    // Both transitions belong to idle. The other two states have none, so the machine stays in
    // whichever it enters. The x values 0, 10 and -5 tell the three apart.
    layer.states = {
        {.name = "idle",
         .clip = HoldX(0),
         .transitions = {{.destination = "walk",
                          .conditions = {{"walking", true}},
                          .duration = 0.1f},
                         {.destination = "startled", .conditions = {{"Startled", true}}}}},
        {.name = "walk", .clip = HoldX(10)},
        {.name = "startled", .clip = HoldX(-5)},
    };
    return controller;
}

class AnimatorTest : public lumo::test::EngineFixture {
protected:
    lumo::Animator& MakeAnimator() {
        lumo::GameObject& object = ActiveScene().CreateObject("Bird");
        auto& animator = object.AddComponent<lumo::Animator>();
        animator.SetController(Controller());
        return animator;
    }
    float X(const lumo::Animator& animator) { return animator.GetTransform().LocalPosition().x; }
    // Built on the base fixture's engine, which exists before this member and outlives it.
    lumo::AnimationSystem system{*engine};
};

TEST(StringToHash, IsTheCrc32OfTheText) {
    // This input and result are the standard check pair for CRC-32. The cast is needed because the
    // hash is a signed int, so values with the top bit set are negative, as the next two are.
    EXPECT_EQ(lumo::StringToHash("123456789"), static_cast<int>(0xCBF43926u));
    EXPECT_EQ(lumo::StringToHash("idle"), -601574123);
    EXPECT_EQ(lumo::StringToHash("Base Layer.idle"), -178524345);
    EXPECT_EQ(lumo::StringToHash(""), 0);
}

TEST_F(AnimatorTest, ABoolStartsACrossFadeAndTheCurrentStateReportsItsHashes) {
    lumo::Animator& animator = MakeAnimator();
    animator.speed = 2.0f;
    RunFrames(5);  // 5 frames of 0.02 s at speed 2
    lumo::AnimatorStateInfo info = animator.GetCurrentAnimatorStateInfo(0);
    EXPECT_EQ(info.shortNameHash, lumo::StringToHash("idle"));
    EXPECT_EQ(info.fullPathHash, lumo::StringToHash("Base Layer.idle"));
    EXPECT_TRUE(info.IsName("idle"));
    EXPECT_TRUE(info.IsName("Base Layer.idle"));
    // 5 * 0.02 s * speed 2 = 0.2 s, which is 0.2 of the one-second clip. The reported length stays
    // 1 whatever the speed.
    EXPECT_NEAR(info.normalizedTime, 0.2f, 1e-5f);
    EXPECT_FLOAT_EQ(info.length, 1.0f);
    EXPECT_FLOAT_EQ(X(animator), 0.0f);

    animator.SetBool("walking", true);
    EXPECT_TRUE(animator.GetBool("walking"));
    RunFrames(1);  // the transition is taken; the fade has not begun
    EXPECT_TRUE(animator.IsInTransition(0));
    RunFrames(1);  // 0.04 s of the 0.1 s fade
    // One frame at speed 2 advances the fade by 0.04 s, a weight of 0.4, so x = 0.6 * 0 + 0.4 * 10
    // = 4. Idle remains the current state until the fade is over.
    EXPECT_NEAR(X(animator), 4.0f, 1e-4f);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("idle"));
    // Two more frames bring the fade to 0.12 s, past its 0.1 s, so walk becomes the current state
    // and alone sets x.
    RunFrames(2);
    EXPECT_FALSE(animator.IsInTransition(0));
    info = animator.GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("walk"));
    EXPECT_EQ(info.fullPathHash, lumo::StringToHash("Base Layer.walk"));
    EXPECT_FLOAT_EQ(X(animator), 10.0f);
}

// Sets "Startled" for one frame only, as a startle task does.
class Startle : public lumo::Behaviour {
    LUMO_BEHAVIOUR(Startle)
public:
    // Raises the flag from a task step and lowers it at the end of that same frame, so the
    // animator can only notice it if it updates between the two.
    lumo::Task Pulse() {
        co_await lumo::NextFrame{};
        GetComponent<lumo::Animator>()->SetBool("Startled", true);
        co_await lumo::EndOfFrame{};
        GetComponent<lumo::Animator>()->SetBool("Startled", false);
    }
};

TEST_F(AnimatorTest, AOneFrameBoolSetByAFrameTaskIsSeenByTheStateMachine) {
    lumo::Animator& animator = MakeAnimator();
    auto& startle = animator.GetGameObject().AddComponent<Startle>();
    // One frame runs first, so the pulse arrives at a machine that has already been updated in
    // idle.
    RunFrames(1);
    startle.StartTask(startle.Pulse());
    RunFrames(2);
    // The flag is down again by now, yet the state it led to remains: the transition was taken
    // during the one frame in which it was up.
    EXPECT_FALSE(animator.GetBool("Startled"));
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("startled"));
    EXPECT_FLOAT_EQ(X(animator), -5.0f);
}

TEST_F(AnimatorTest, UnknownParametersAndStatesAreErrorsThatNameThem) {
    lumo::Animator& animator = MakeAnimator();
    EXPECT_THROW(
        {
            try {
                animator.SetBool("flying", true);
            } catch (const lumo::Error& error) {
                EXPECT_STREQ(error.what(), "animator on 'Bird' has no parameter 'flying'");
                // Thrown on so that the enclosing EXPECT_THROW still sees the exception after its
                // text has been compared.
                throw;
            }
        },
        lumo::Error);
    auto broken = std::make_shared<AnimatorController>();
    broken->layers.push_back(
        {.states = {{.name = "idle", .transitions = {{.destination = "fly"}}}}});
    // A transition to a state the layer does not have is refused as soon as the controller is set,
    // before any frame runs.
    EXPECT_THROW(animator.SetController(broken), lumo::Error);
}

}  // namespace
