/*
 * Samples animation clips and curves on a small object hierarchy and compares the resulting
 * transforms with values worked out by hand. Curves are bound to a path, a property and a
 * component index; SampleAnimation on a root evaluates them at a time and writes the results into
 * the objects found below it. Later tests drive the same clips through an Animation component,
 * either by Sample with a raw played time or by whole engine frames, where speed and wrap mode
 * decide the clip time. The plain curve and wrap tests need no engine and skip the fixture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include <glm/gtc/epsilon.hpp>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"

namespace {

using glm::vec3;
using lumo::AnimatedProperty;
using lumo::AnimationClip;
using lumo::AnimationCurve;
using lumo::KeyInterpolation;
using lumo::WrapMode;

// All three components must agree within an absolute tolerance, which leaves room for rounding in
// composed rotations.
void ExpectNear(vec3 actual, vec3 expected, float tolerance = 1e-4f) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(actual, expected, tolerance)))
        << "actual (" << actual.x << ", " << actual.y << ", " << actual.z << ") expected ("
        << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

class AnimationClipTest : public lumo::test::EngineFixture {
protected:
    // Root with a child "Body" and a grandchild "Body/Arm".
    lumo::GameObject& MakeRig() {
        // Each call creates new objects, so a loop that calls this repeatedly leaves several rigs
        // of the same names in the scene. Go through the returned root to reach the right one.
        lumo::GameObject& root = ActiveScene().CreateObject("Root");
        lumo::GameObject& body = ActiveScene().CreateObject("Body");
        lumo::GameObject& arm = ActiveScene().CreateObject("Arm");
        body.GetTransform().SetParent(&root.GetTransform(), false);
        arm.GetTransform().SetParent(&body.GetTransform(), false);
        return root;
    }
    // Searches by name on each call and dereferences the result, so it works only while "Body" and
    // "Arm" keep their names. A test that renames one has to take its reference first.
    static lumo::Transform& Arm(lumo::GameObject& root) {
        return *root.GetTransform().Find("Body/Arm");
    }
};

struct CurveCase {
    const char* name;
    KeyInterpolation interpolation;
    float outTangent, inTangent;  // of the first and the second key
    // Expected x at 0, 0.5, 1 and 3 s: the quarter and the middle are fractions of the 2 s between
    // the keys, and 3 s lies beyond the last key.
    float atStart, atQuarter, atMiddle, pastEnd;
};

// Keys (0 s, 0) and (2 s, 10). Hermite: h00 p0 + h10 T m0 + h01 p1 + h11 T m1 with T = 2 s;
// at s = 1/4 the bases are 0.84375, 0.140625, 0.15625, -0.046875; at s = 1/2 they are 1/2,
// 1/8, 1/2, -1/8.
const CurveCase CURVE_CASES[] = {
    {"constant holds the first value", KeyInterpolation::Constant, 0, 0, 0, 0, 0, 10},
    {"linear", KeyInterpolation::Linear, 0, 0, 0, 2.5f, 5, 10},
    {"hermite flat tangents", KeyInterpolation::Hermite, 0, 0, 0, 1.5625f, 5, 10},
    {"hermite out 4 in -2", KeyInterpolation::Hermite, 4, -2, 0, 2.875f, 6.5f, 10},
};

// For the last case at 0.5 s the terms are 0.140625 * 2 * 4 = 1.125, 0.15625 * 10 = 1.5625 and
// -0.046875 * 2 * -2 = 0.1875, together 2.875. At 1 s they are 1 + 5 + 0.5 = 6.5.
TEST_F(AnimationClipTest, SamplingSetsWhatEachInterpolationSaysAtStartQuarterMiddleAndPastTheEnd) {
    for (const CurveCase& c : CURVE_CASES) {
        SCOPED_TRACE(c.name);
        AnimationClip clip("curve");
        // A key is written as time, value, in tangent, out tangent, interpolation. The
        // outward-facing tangents of the pair are 0, as no segment uses them.
        clip.SetCurve("Body/Arm", AnimatedProperty::LocalPosition, 0,
                      AnimationCurve({{0, 0, 0, c.outTangent, c.interpolation},
                                      {2, 10, c.inTangent, 0, c.interpolation}}));
        lumo::GameObject& root = MakeRig();
        // Non-zero and different in each component, so a sample that cleared y and z or wrote to
        // the wrong component would show.
        Arm(root).SetLocalPosition({7, 8, 9});
        const float times[] = {0, 0.5f, 1, 3};
        const float expected[] = {c.atStart, c.atQuarter, c.atMiddle, c.pastEnd};
        for (int i = 0; i < 4; ++i) {
            clip.SampleAnimation(root, times[i]);
            // y and z have no curve and keep their values.
            ExpectNear(Arm(root).LocalPosition(), {expected[i], 8, 9});
        }
        // The length comes from the last key's time, not from the 3 s sampled above.
        EXPECT_FLOAT_EQ(clip.Length(), 2.0f);
    }
}

TEST_F(AnimationClipTest, SamplingDrivesRotationScaleAndTheActiveFlagOfObjectsBelow) {
    AnimationClip clip("pose");
    // Component 1 is y, so this is a yaw from 0 to 90 degrees.
    clip.SetCurve("Body", AnimatedProperty::LocalEulerAngles, 1,
                  AnimationCurve::Linear(0, 0, 1, 90));
    // Only z grows, from 1 to 3; x and y have no curve and must still be 1 after sampling.
    clip.SetCurve("Body/Arm", AnimatedProperty::LocalScale, 2, AnimationCurve::Linear(0, 1, 1, 3));
    // A quarter turn about x as quaternion curves (x = w = sqrt(1/2) at the end).
    const float half = std::sqrt(0.5f);
    clip.SetCurve("", AnimatedProperty::LocalRotation, 0, AnimationCurve::Linear(0, 0, 1, half));
    clip.SetCurve("", AnimatedProperty::LocalRotation, 3, AnimationCurve::Linear(0, 1, 1, half));
    // Constant keys make a switch: 1 (on) until 0.5 s, 0 (off) from then on, with no value in
    // between.
    clip.SetCurve("Body/Arm", AnimatedProperty::Active, 0,
                  AnimationCurve({{0, 1, 0, 0, KeyInterpolation::Constant},
                                  {0.5f, 0, 0, 0, KeyInterpolation::Constant}}));
    lumo::GameObject& root = MakeRig();

    // Exactly the clip's length: the end pose is expected here, not a wrap back to the start.
    clip.SampleAnimation(root, 1.0f);
    lumo::Transform& body = *root.GetTransform().Find("Body");
    ExpectNear(body.LocalEulerAngles(), {0, 90, 0});
    ExpectNear(Arm(root).LocalScale(), {1, 1, 3});
    ExpectNear(root.GetTransform().Forward(), {0, -1, 0});  // pitched down
    // Checks the object's own flag, as it is the arm itself that the curve switches off.
    EXPECT_FALSE(Arm(root).GetGameObject().ActiveSelf());
    // The body's yaw turns forward to +x and right to -z; the root's pitch then leaves +x and
    // turns -z up.
    ExpectNear(Arm(root).Forward(), {1, 0, 0});
    ExpectNear(Arm(root).Right(), {0, 1, 0});

    // Sampling may go backwards, and it must reach the arm although the previous sample made it
    // inactive; otherwise a clip could never switch an object on again.
    clip.SampleAnimation(root, 0.0f);
    EXPECT_TRUE(Arm(root).GetGameObject().ActiveSelf());
    ExpectNear(body.LocalEulerAngles(), {0, 0, 0});
}

// The curve gives x = 4t. The second sample uses another time than the first, so x = 1 proves that
// the renamed arm was written again and does not just hold the 2 of the first sample.
TEST_F(AnimationClipTest, PathsAreResolvedOnceAndKeptForTheObject) {
    AnimationClip clip("bound");
    clip.SetCurve("Body/Arm", AnimatedProperty::LocalPosition, 0,
                  AnimationCurve::Linear(0, 0, 1, 4));
    lumo::GameObject& root = MakeRig();
    lumo::Transform& arm = Arm(root);
    clip.SampleAnimation(root, 0.5f);
    arm.GetGameObject().SetName("Renamed");  // no search by name after the first sample
    clip.SampleAnimation(root, 0.25f);
    EXPECT_FLOAT_EQ(arm.LocalPosition().x, 1.0f);
    // New curves resolve again.
    clip.SetCurve("Body", AnimatedProperty::LocalPosition, 1, AnimationCurve::Linear(0, 0, 1, 2));
    // Body's y becomes 2 * 0.5 = 1. A still bound arm would be moved to 4 * 0.5 = 2, so its
    // unchanged 1 shows that SetCurve dropped the old binding. An unresolved path is passed over
    // without disturbing the other curves.
    clip.SampleAnimation(root, 0.5f);
    EXPECT_FLOAT_EQ(root.GetTransform().Find("Body")->LocalPosition().y, 1.0f);
    EXPECT_FLOAT_EQ(arm.LocalPosition().x, 1.0f);  // its path names nothing now
}

// Played time in seconds and the clip time it should map to, for a clip 2 s long.
struct WrapCase {
    WrapMode mode;
    float time, expected;
};

// Through its points, flat at each: halfway between two it is halfway, and it eases out of
// each point rather than turning sharply.
TEST(AnimationCurveThrough, PassesItsPointsFlatAtEach) {
    const AnimationCurve curve = AnimationCurve::Through({{0, 0}, {2, 4}, {3, 1}});
    EXPECT_FLOAT_EQ(curve.Evaluate(2), 4);
    EXPECT_FLOAT_EQ(curve.Evaluate(1), 2);
    // The straight line to (2, 4) has slope 2 and would be at 0.4 here; with flat ends the value
    // is 0.028 * 4 = 0.112.
    EXPECT_LT(curve.Evaluate(0.2f), 0.2f * 2) << "eases out of the first point";
    // Past the last point at 3 s the curve holds that point's value.
    EXPECT_FLOAT_EQ(curve.Evaluate(5), 1);
}

TEST(WrapTime, MapsPlayedTimeIntoTheClip) {
    const WrapCase cases[] = {
        {WrapMode::Once, 2.5f, 2.0f},     {WrapMode::ClampForever, 7.0f, 2.0f},
        {WrapMode::Loop, 5.5f, 1.5f},     {WrapMode::Loop, -0.5f, 1.5f},
        {WrapMode::PingPong, 2.5f, 1.5f}, {WrapMode::PingPong, 4.5f, 0.5f},
    };
    for (const WrapCase& c : cases)
        EXPECT_FLOAT_EQ(lumo::WrapTime(c.mode, c.time, 2.0f), c.expected)
            << static_cast<int>(c.mode) << " at " << c.time;
}

TEST_F(AnimationClipTest, ALoopingStateAtFivePointFiveSamplesLikeTheClipAtOnePointFive) {
    auto clip = std::make_shared<AnimationClip>("loop");
    clip->SetCurve("Body", AnimatedProperty::LocalPosition, 0,
                   AnimationCurve({{0, 0, 0, 3}, {1, 1, 0, 0}, {2, -2, 1, 0}}));
    clip->wrapMode = WrapMode::Loop;
    lumo::GameObject& root = MakeRig();
    lumo::Transform& body = *root.GetTransform().Find("Body");

    clip->SampleAnimation(root, 1.5f);
    const float direct = body.LocalPosition().x;
    // The caller wraps by hand here: fmod(5.5, 2) is exactly 1.5 in binary floating point, which
    // is why the comparison can ask for equality.
    clip->SampleAnimation(root, std::fmod(5.5f, clip->Length()));
    EXPECT_EQ(body.LocalPosition().x, direct);

    auto& player = root.AddComponent<lumo::Animation>();
    lumo::AnimationState& state = player.AddClip(clip, "loop");
    // Puts the body back to zero, so the last check cannot pass on the position left by the direct
    // samples.
    body.SetLocalPosition({});
    // Takes the unwrapped played time; the looping state has to bring 5.5 s down to 1.5 s itself.
    player.Sample(state, 5.5f);
    EXPECT_EQ(body.LocalPosition().x, direct);
}

TEST_F(AnimationClipTest, PlayerPlaysAtItsOwnPaceInTheAnimationStageAndStops) {
    // Built on the fixture's engine before the first frame, since the frames below count on it to
    // advance the player.
    lumo::AnimationSystem system(*engine);
    auto clip = std::make_shared<AnimationClip>("walk");
    clip->SetCurve("Body", AnimatedProperty::LocalPosition, 2, AnimationCurve::Linear(0, 0, 1, 10));
    clip->wrapMode = WrapMode::Loop;
    lumo::GameObject& root = MakeRig();
    auto& player = root.AddComponent<lumo::Animation>();
    player.AddClip(clip, "walk");
    lumo::AnimationState& state = *player.GetState("walk");
    state.speed = 2.0f;
    // The frame that starts the clip also advances it: it is one of the ten behind the 0.4 s
    // below.
    RunFrames(1);  // starts and plays automatically
    EXPECT_TRUE(player.IsPlaying("walk"));
    RunFrames(9);  // 10 frames of 0.02 s at speed 2
    // 10 * 0.02 s * speed 2 = 0.4 s, and the curve rises by 10 a second, hence z = 4.
    EXPECT_NEAR(state.time, 0.4f, 1e-5f);
    EXPECT_NEAR(root.GetTransform().Find("Body")->LocalPosition().z, 4.0f, 1e-4f);

    player.Stop();
    EXPECT_FALSE(player.IsPlaying());
    RunFrames(3);
    // Stop rewinds the state but does not sample it, so the body keeps its last pose at z = 4
    // while the time reads 0.
    EXPECT_EQ(state.time, 0.0f);
    EXPECT_NEAR(root.GetTransform().Find("Body")->LocalPosition().z, 4.0f, 1e-4f);
    // Play reports a name that was not added by returning false.
    EXPECT_FALSE(player.Play("run"));
}

TEST_F(AnimationClipTest, EveryLoadedPlayerIsFoundIncludingThoseOnInactiveObjects) {
    lumo::GameObject& active = ActiveScene().CreateObject("Active");
    lumo::GameObject& inactive = ActiveScene().CreateObject("Inactive");
    auto& shown = active.AddComponent<lumo::Animation>();
    auto& hidden = inactive.AddComponent<lumo::Animation>();
    inactive.SetActive(false);
    std::vector<lumo::Animation*> found;
    lumo::Engine::FindObjectsOfType(found, true);
    // The comparison covers the order too: the players are expected in the order they were
    // created.
    EXPECT_EQ(found, (std::vector<lumo::Animation*>{&shown, &hidden}));
    found.clear();
    lumo::Engine::FindObjectsOfType(found, false);
    EXPECT_EQ(found, (std::vector<lumo::Animation*>{&shown}));
}

}  // namespace
