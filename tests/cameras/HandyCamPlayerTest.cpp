#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "behaviours/AdjustTesValue.h"
#include "cameras/HandyCamPlayer.h"
#include "cameras/ShortestBlend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Hook.h"
#include "engine/core/Transform.h"
#include "support/LogCapture.h"
#include "support/TestEngine.h"

namespace {

using ZoomState = HandyCamPlayer::ZoomState;

// Samples along x at x = 0, 1, 2, ..., all turned by yaw degrees.
std::shared_ptr<ListOfData> Path(int count, float yaw = 0.0f) {
    auto list = std::make_shared<ListOfData>();
    list->DataPoints.emplace();
    const glm::quat turn = glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0));
    for (int i = 0; i < count; ++i) list->DataPoints->push_back({{float(i), 2.0f, 0.0f}, turn});
    return list;
}

// The player on an object of its own, on a clock that moves only when a call says how far.
struct PlayerWorld {
    // One frame of dt real seconds, then one call of the player's pre-render hook.
    void Play(float dt) {
        world.clock.Advance(dt);
        world.RunFrames(1);
        world.engine->InvokeCameraHooks(eye, lumo::Hook::OnPreRender);
    }
    void Begin(std::shared_ptr<ListOfData> path) {
        player.initialLod = std::move(path);
        world.RunFrames(1);  // start-up
    }
    glm::vec3 Position() const { return eye.GetTransform().Position(); }

    lumo::test::TestEngine world{0.0};
    lumo::GameObject& eye = world.ActiveScene().CreateObject("Handheld");
    HandyCamPlayer& player = eye.AddComponent<HandyCamPlayer>();
    AdjustTesValue& subject =
        world.ActiveScene().CreateObject("Seastar").AddComponent<AdjustTesValue>();
};

class HandyCamPlayerTest : public ::testing::Test, public PlayerWorld {};

// 64 samples at 32 a second last 2 s: 2.5 s wraps to 0.5 s and stands on sample 16; between the
// last sample and the first the camera heads back towards the first, turning the short way.
TEST_F(HandyCamPlayerTest, ThePathLoopsAndInterpolatesTowardsTheFirstSampleAtItsEnd) {
    player.recordedFps = 32.0f;
    const std::shared_ptr<ListOfData> path = Path(64, 40.0f);
    // Every other sample stores the same rotation as its negative.
    for (std::size_t i = 1; i < 64; i += 2) (*path->DataPoints)[i].rotation *= -1.0f;
    Begin(path);
    struct Case {
        float time, x;
        int index;
    };
    for (const Case& c : {Case{2.5f, 16.0f, 16}, Case{63.5f / 32.0f, 31.5f, 63}}) {
        SCOPED_TRACE(c.time);
        player.currentTime = c.time;
        Play(0.0f);
        EXPECT_EQ(player.index, c.index);
        EXPECT_FLOAT_EQ(Position().x, c.x);
        EXPECT_FLOAT_EQ(Position().y, 2.0f);
        EXPECT_NEAR(
            std::abs(glm::dot(eye.GetTransform().Rotation(), path->DataPoints->front().rotation)),
            1.0f, 1e-6f);
    }
    EXPECT_FLOAT_EQ(player.currentTime, 63.5f / 32.0f);
}

TEST_F(HandyCamPlayerTest, OneSmoothingPassIsARunningAverage) {
    ListOfData list;
    list.DataPoints = {
        {{0, 0, 0}, {1, 0, 0, 0}}, {{10, 0, 0}, {1, 0, 0, 0}}, {{20, 0, 0}, {1, 0, 0, 0}}};
    HandyCamPlayer::SmoothPass(list);
    std::vector<float> xs;
    for (const PieceOfData& piece : *list.DataPoints) xs.push_back(piece.position.x);
    EXPECT_EQ(xs, (std::vector<float>{0.0f, 5.0f, 12.5f}));
}

// No passes play the asset itself; two smooth a copy twice and leave the asset as it was.
TEST(HandyCamPlayerSmoothing, WorksOnACopy) {
    for (const int passes : {0, 2}) {
        SCOPED_TRACE(passes);
        PlayerWorld at;
        const std::shared_ptr<ListOfData> path = Path(3);
        (*path->DataPoints)[1].position.x = 10.0f;
        (*path->DataPoints)[2].position.x = 20.0f;
        at.player.smoothPasses = passes;
        at.Begin(path);
        EXPECT_EQ(at.player.lod == path, passes == 0);
        EXPECT_FLOAT_EQ((*path->DataPoints)[2].position.x, 20.0f);
        // 0, 5, 12.5, then 0, 2.5, 7.5.
        EXPECT_FLOAT_EQ((*at.player.lod->DataPoints)[2].position.x, passes == 0 ? 20.0f : 7.5f);
    }
}

// q and -q are one rotation: blending them must give it back, never a zero quaternion, and a
// blend towards -b turns the same short way as towards b.
TEST(ShortestBlend, TurnsTheShorterWayAcrossHemispheres) {
    const glm::quat a = glm::angleAxis(glm::radians(10.0f), glm::normalize(glm::vec3(1, 2, 0)));
    const glm::quat b = glm::angleAxis(glm::radians(70.0f), glm::vec3(0, 1, 0));
    using Blend = glm::quat (*)(const glm::quat&, const glm::quat&, float);
    for (const Blend blend : {Blend{&Nlerp}, Blend{&Slerp}}) {
        for (const float t : {0.0f, 0.5f, 1.0f}) {
            SCOPED_TRACE(t);
            const glm::quat same = blend(a, -a, t);
            EXPECT_NEAR(std::abs(glm::dot(same, a)), 1.0f, 1e-5f);
            const glm::quat flipped = blend(a, -b, t);
            EXPECT_NEAR(std::abs(glm::dot(flipped, blend(a, b, t))), 1.0f, 1e-5f);
            EXPECT_NEAR(glm::length(flipped), 1.0f, 1e-5f);
        }
    }
    // Halfway between 10 and 70 degrees about y is 40, whichever sign 70 comes with.
    const glm::quat y10 = glm::angleAxis(glm::radians(10.0f), glm::vec3(0, 1, 0));
    const glm::quat y40 = glm::angleAxis(glm::radians(40.0f), glm::vec3(0, 1, 0));
    EXPECT_NEAR(std::abs(glm::dot(Slerp(y10, -b, 0.5f), y40)), 1.0f, 1e-6f);
}

// From 30 s the camera moves 4 units forward in 2 s, holds to 10 s and returns by 12 s, while
// the quality is 1 to 3 s, 0 from 5 to 7 s and 1 again from 9 s; the path time stands still and
// the close-up comes again on the next loop only.
TEST_F(HandyCamPlayerTest, TheCloseUpMovesInHoldsAndReturnsWhileTheQualityDips) {
    player.starfishVisualMaster = &subject;
    Begin(Path(40 * 30, 90.0f));  // 40 s facing +x along the path
    player.currentTime = 29.5f;
    Play(0.5f);  // on the path at 30 s
    Play(0.0f);
    ASSERT_EQ(player.zoomState, ZoomState::zooming);
    const glm::vec3 start = player.zoomStartPosition;
    EXPECT_NEAR(start.x, 900.0f, 1e-2f);
    EXPECT_NEAR(player.zoomEndPosition.x, start.x + 4.0f, 1e-4f);
    const glm::quat pathRotation = eye.GetTransform().Rotation();
    struct Case {
        float demoTime, beauty, forward;
    };
    const Case cases[] = {{0.5f, 1, 1}, {1, 1, 2},    {3, 1, 4}, {4, 0.5f, 4}, {5, 0, 4},
                          {7, 0, 4},    {8, 0.5f, 4}, {9, 1, 4}, {11, 1, 2},   {11.5f, 1, 1}};
    float demoTime = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.demoTime);
        Play(c.demoTime - demoTime);
        demoTime = c.demoTime;
        EXPECT_NEAR(subject.currentBeauty, c.beauty, 1e-4f);
        EXPECT_NEAR(Position().x - start.x, c.forward, 1e-3f);
        EXPECT_EQ(player.zoomState, ZoomState::zooming);
        EXPECT_FLOAT_EQ(player.currentTime, 30.0f);
        EXPECT_NEAR(std::abs(glm::dot(eye.GetTransform().Rotation(), pathRotation)), 1.0f, 1e-6f);
    }
    Play(0.75f);  // 12.25 s
    EXPECT_EQ(player.zoomState, ZoomState::afterZoom);
    Play(0.5f);  // back on the path where it left it, half a second on
    EXPECT_NEAR(Position().x, start.x + 15.0f, 1e-2f);
    EXPECT_EQ(player.zoomState, ZoomState::afterZoom);
    Play(10.0f);  // 40.5 s wraps to 0.5 s, which the next call finds below the start
    EXPECT_EQ(player.zoomState, ZoomState::afterZoom);
    Play(0.0f);
    EXPECT_EQ(player.zoomState, ZoomState::beforeZoom);
}

// With no samples the time stops at the close-up, which runs where the camera stands; the time
// no longer wraps, so it stays after the close-up, and the rotation is never touched.
TEST_F(HandyCamPlayerTest, AnEmptyPathStillGetsItsCloseUpOnce) {
    player.starfishVisualMaster = &subject;
    const glm::quat turn = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0));
    eye.GetTransform().SetPosition({5, 1, 5});
    eye.GetTransform().SetRotation(turn);
    const glm::quat before = eye.GetTransform().Rotation();
    Begin(Path(0));
    for (int i = 0; i < 31; ++i) Play(1.0f);
    EXPECT_EQ(player.zoomState, ZoomState::zooming);
    EXPECT_FLOAT_EQ(player.currentTime, 30.0f);
    Play(1.0f);
    EXPECT_NEAR(glm::distance(Position(), glm::vec3(5, 1, 5) + 2.0f * (turn * glm::vec3(0, 0, 1))),
                0.0f, 1e-4f);
    for (int i = 0; i < 12; ++i) Play(1.0f);
    EXPECT_EQ(player.zoomState, ZoomState::afterZoom);
    for (int i = 0; i < 40; ++i) Play(1.0f);
    EXPECT_EQ(player.zoomState, ZoomState::afterZoom);
    EXPECT_EQ(eye.GetTransform().Rotation(), before);
}

// A rate of none plays nothing and says so once, naming the player.
TEST(HandyCamPlayerRate, NotAboveZeroIsOneErrorAndNoPlayback) {
    for (const float rate : {0.0f, -30.0f, std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(rate);
        PlayerWorld at;
        at.player.recordedFps = rate;
        at.Begin(Path(30));
        lumo::test::LogCapture log;
        for (int i = 0; i < 3; ++i) at.Play(0.5f);
        const std::vector<std::string> errors = log.Texts(lumo::LogChannel::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("HandyCamPlayer on Handheld: recordedFps"), std::string::npos)
            << errors[0];
        EXPECT_EQ(at.Position(), glm::vec3(0.0f));
        EXPECT_EQ(at.player.currentTime, 0.0f);
    }
}

}  // namespace
