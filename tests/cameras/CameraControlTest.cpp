#include <gtest/gtest.h>

#include "cameras/CameraControl.h"
#include "cameras/GyroControl.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "support/EngineFixture.h"

namespace {

using glm::vec2;
using glm::vec3;
using lumo::Input;

class CameraControlTest : public lumo::test::EngineFixture {
protected:
    CameraControlTest() {
        Input::Reset();
        control.mainCamera = &camera;
    }
    ~CameraControlTest() override { Input::Reset(); }

    // One frame with the pointer at a place and the primary button up or down.
    void Pointer(vec2 at, bool down) {
        Input::BeginFrame();
        Input::SetMousePosition(at);
        Input::SetMouseButton(0, down);
        RunFrames(1);
    }
    // Pitch within (-180, 180] and yaw of the camera.
    vec2 Angles() const {
        const vec3 e = camera.GetTransform().EulerAngles();
        return {e.x > 180 ? e.x - 360 : e.x, e.y};
    }

    lumo::GameObject& object = ActiveScene().CreateObject("Main Camera");
    lumo::Camera& camera = object.AddComponent<lumo::Camera>();
    CameraControl& control = object.AddComponent<CameraControl>();
};

// A press at x = 248 starts no drag, one at 249 does; 100 pixels up raise the pitch 10 degrees,
// 100 to the right turn the yaw back 10; the pitch stops at 80; the turn stays after release and
// the next drag starts from it.
TEST_F(CameraControlTest, DragsRightOfTheDeadZoneTurnTheCamera) {
    Pointer({248, 300}, true);
    Pointer({248, 400}, true);
    EXPECT_NEAR(glm::length(Angles()), 0.0f, 1e-3f) << "in the dead zone";
    Pointer({248, 400}, false);

    Pointer({249, 300}, true);
    Pointer({349, 400}, true);
    EXPECT_NEAR(Angles().x, 10.0f, 1e-3f);
    EXPECT_NEAR(Angles().y, 350.0f, 1e-3f);
    Pointer({349, 400}, false);
    Pointer({900, 900}, false);
    EXPECT_NEAR(Angles().x, 10.0f, 1e-3f) << "released";

    Pointer({300, 100}, true);
    Pointer({300, 1100}, true);
    EXPECT_NEAR(Angles().x, 80.0f, 1e-3f) << "from 10, clamped";
    Pointer({300, -2000}, true);
    EXPECT_NEAR(Angles().x, -80.0f, 1e-3f);
    Pointer({300, 100}, true);
    EXPECT_NEAR(Angles().x, 10.0f, 1e-3f) << "back where the drag began";
    EXPECT_NEAR(Angles().y, 350.0f, 1e-3f);
}

// Held flat (the identity attitude) the camera looks straight down; the screen
// holds its orientation while the gyroscope runs and turns freely again once it is off. The
// gyroscope is faked only where this machine has none.
TEST_F(CameraControlTest, TheGyroscopeTurnsTheCamera) {
    if (!Input::GyroAvailable()) Input::SetGyroAvailable(true);
    lumo::GameObject& held = ActiveScene().CreateObject("Gyro Camera");
    GyroControl& gyro = held.AddComponent<GyroControl>();
    RunFrames(1);
    EXPECT_TRUE(Input::GyroEnabled());
    EXPECT_EQ(lumo::Screen::Orientation(), lumo::Screen::CurrentOrientation());
    EXPECT_NEAR(glm::distance(held.GetTransform().Forward(), vec3(0, -1, 0)), 0.0f, 1e-4f);

    // Raised a quarter turn about its own x axis: the camera looks ahead.
    Input::TurnGyro(glm::angleAxis(glm::radians(90.0f), vec3(1, 0, 0)));
    RunFrames(1);
    EXPECT_NEAR(glm::distance(held.GetTransform().Forward(), vec3(0, 0, 1)), 0.0f, 1e-4f);

    gyro.SetEnabled(false);
    EXPECT_FALSE(Input::GyroEnabled());
    EXPECT_EQ(lumo::Screen::Orientation(), lumo::ScreenOrientation::AutoRotation);
}

}  // namespace
