/*
 * Feeds the static Input state by hand, frame by frame, and checks what its queries then report
 * for keys, mouse, touches and the gyroscope. Whatever is fed after a BeginFrame belongs to that
 * frame, and the next BeginFrame ends its edges and its movement, so the tests alternate feeding,
 * asking and BeginFrame. The state outlives a single test, which is why the fixture resets it on
 * both sides. Key results are compared as one Edges value, and error texts are caught through
 * ErrorOf.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "engine/core/Error.h"

namespace lumo {
namespace {

class InputTest : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
};

struct Edges {
    bool held, down, up;
    bool operator==(const Edges&) const = default;
};

Edges EdgesOf(KeyCode key) {
    return {Input::GetKey(key), Input::GetKeyDown(key), Input::GetKeyUp(key)};
}

// Only lumo::Error is turned into text; another exception type passes through and fails the test.
// A call that throws nothing yields "no error", so a missing error shows up as a plain text
// mismatch.
std::string ErrorOf(const auto& call) {
    try {
        call();
    } catch (const Error& error) {
        return error.what();
    }
    return "no error";
}

// What the player feeds in one frame for one key, in order, and what the frame and the one
// after it then say. Letters, digits, modifiers and mouse buttons share one path, so every case
// runs on one of each.
TEST_F(InputTest, EachPressAndReleaseOfAFrameCountsOnce) {
    struct Case {
        const char* what;
        bool heldBefore;
        std::vector<bool> events;  // true: down
        Edges frame, next;
    };
    const Case cases[] = {
        {"a press", false, {true}, {true, true, false}, {true, false, false}},
        // A tap shorter than a frame is held for its frame.
        {"a press and release", false, {true, false}, {true, true, true}, {false, false, false}},
        {"a release and press again",
         true,
         {false, true},
         {true, true, true},
         {true, false, false}},
        {"a second press without release",
         true,
         {true},
         {true, false, false},
         {true, false, false}},
        {"a release", true, {false}, {false, false, true}, {false, false, false}},
        {"nothing", false, {}, {false, false, false}, {false, false, false}},
    };
    for (const KeyCode key :
         {KeyCode::Q, KeyCode::Digit7, KeyCode::RightShift, KeyCode::Escape, KeyCode::Mouse2}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " of key " + std::to_string(static_cast<int>(key)));
            Input::Reset();
            // Set before BeginFrame, so that a key held from earlier brings no press edge into the
            // frame under test.
            Input::SetKey(key, c.heldBefore);
            Input::BeginFrame();
            // Order matters: from held, up then down ends held with both edges set, while from
            // released, down then up still reads as held for this frame.
            for (const bool down : c.events) Input::SetKey(key, down);
            EXPECT_EQ(EdgesOf(key), c.frame);
            // No events are fed after this, so both edges must be gone and held must fall back to
            // the last event: the tap goes from held to not held.
            Input::BeginFrame();
            EXPECT_EQ(EdgesOf(key), c.next);
            EXPECT_EQ(EdgesOf(KeyCode::W), (Edges{false, false, false})) << "another key";
        }
    }
}

TEST_F(InputTest, MouseButtonsAreTheirKeysAndOthersAreAnError) {
    Input::SetMouseButton(1, true);
    EXPECT_TRUE(Input::GetKey(KeyCode::Mouse1));
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(ErrorOf([] { Input::GetMouseButton(3); }),
              "Input: there is no mouse button 3 (0 to 2)");
}

TEST_F(InputTest, MouseAxesAreThisFramesMovementAndAnUnknownAxisIsNamed) {
    Input::BeginFrame();
    // Movement adds up within a frame: 3 + 4 = 7 and -2 + 10 = 8. Keeping only the last motion
    // would give 4 and 10.
    Input::AddMouseMotion({3, -2});
    Input::AddMouseMotion({4, 10});
    EXPECT_EQ(Input::GetAxisRaw("Mouse X"), 7.0f);
    EXPECT_EQ(Input::GetAxisRaw("Mouse Y"), 8.0f);
    Input::BeginFrame();
    EXPECT_EQ(Input::GetAxisRaw("Mouse X"), 0.0f) << "a frame without movement";
    EXPECT_EQ(Input::GetAxisRaw("Mouse Y"), 0.0f);
    EXPECT_EQ(ErrorOf([] { Input::GetAxisRaw("Mouse ScrollWheel"); }),
              "Input: there is no axis named 'Mouse ScrollWheel' (the raw axes are \"Mouse X\" "
              "and \"Mouse Y\")");
}

TEST_F(InputTest, TouchesLastFromDownToTheFrameTheyAreLiftedIn) {
    Input::BeginFrame();
    Input::SetTouch(7, {10, 20});
    Input::SetTouch(9, {30, 40});
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Input::BeginFrame();
    Input::SetTouch(9, {35, 45});
    // A lifted finger keeps its index and its last position for the rest of the frame, so finger 9
    // stays at index 1.
    Input::EndTouch(7);
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(10, 20));
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(1).position, glm::vec2(35, 45));
    Input::BeginFrame();
    ASSERT_EQ(Input::TouchCount(), 1) << "the lifted finger has had its frame";
    // Finger 9 has moved from index 1 to index 0. An index is good for one frame only; fingerId is
    // what follows a finger.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 9);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(ErrorOf([] { Input::GetTouch(1); }), "Input: there is no touch 1 (1 touches)");

    // A tap shorter than a frame is still seen once.
    Input::SetTouch(3, {1, 2});
    Input::EndTouch(3);
    EXPECT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
    Input::BeginFrame();
    EXPECT_EQ(Input::TouchCount(), 1);
}

TEST_F(InputTest, TheGyroscopeTurnsTheAttitudeOnlyWhileEnabled) {
    EXPECT_FALSE(Input::GyroAvailable()) << "this machine has none";
    EXPECT_EQ(Input::GyroAttitude(), glm::quat(1, 0, 0, 0));
    const glm::quat quarterAboutZ = glm::angleAxis(glm::half_pi<float>(), glm::vec3(0, 0, 1));
    // A turn made while disabled is dropped, not saved up. Were it kept, the two turns below would
    // make 270 degrees and send x to (0, -1, 0) instead of (-1, 0, 0).
    Input::TurnGyro(quarterAboutZ);
    EXPECT_EQ(Input::GyroAttitude(), glm::quat(1, 0, 0, 0)) << "switched off";
    Input::SetGyroEnabled(true);
    Input::TurnGyro(quarterAboutZ);
    Input::TurnGyro(quarterAboutZ);
    const glm::vec3 x = Input::GyroAttitude() * glm::vec3(1, 0, 0);
    EXPECT_NEAR(x.x, -1.0f, 1e-6f) << "half a turn about z";
    EXPECT_NEAR(x.y, 0.0f, 1e-6f);
    // Tests script the attitude a phone would report.
    const glm::quat tilted = glm::angleAxis(0.3f, glm::normalize(glm::vec3(1, 2, 0)));
    // Setting replaces the attitude outright: the half turn gathered above must leave no trace,
    // hence the exact comparison.
    Input::SetGyroAttitude(tilted);
    EXPECT_EQ(Input::GyroAttitude(), tilted);
}

}  // namespace
}  // namespace lumo
