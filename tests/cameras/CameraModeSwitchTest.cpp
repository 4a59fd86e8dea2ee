#include <gtest/gtest.h>

#include <array>

#include "cameras/CameraControl.h"
#include "cameras/CameraModeSwitch.h"
#include "cameras/HandyCamPlayer.h"
#include "cameras/LockedCamera.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "support/EngineFixture.h"

namespace {

using glm::vec3;

// The three modes on the main camera's object, the flight on; the locked view somewhere else.
class CameraModeSwitchTest : public lumo::test::EngineFixture {
protected:
    CameraModeSwitchTest() {
        free.mainCamera = &camera;
        free.SetEnabled(false);
        tess.mainCamera = &camera;
        tess.lockedView = &view.GetTransform();
        tess.SetEnabled(false);
        main.SetActive(true);
        view.GetTransform().SetPosition({3, 8, -2});
        view.GetTransform().SetEulerAngles({35, 120, 0});
        modes.lockedCamera = &flight;
        modes.freeCamera = &free;
        modes.tessCamera = &tess;
        RunFrames(1);
    }
    std::array<bool, 3> Enabled() const {
        return {flight.Enabled(), free.Enabled(), tess.Enabled()};
    }

    static lumo::GameObject& Asleep(lumo::GameObject& object) {
        object.SetActive(false);  // wired before its modes wake
        return object;
    }

    lumo::GameObject& main = Asleep(ActiveScene().CreateObject("Main Camera"));
    lumo::Camera& camera = main.AddComponent<lumo::Camera>();
    HandyCamPlayer& flight = main.AddComponent<HandyCamPlayer>();  // no path: it holds still
    CameraControl& free = main.AddComponent<CameraControl>();
    LockedCamera& tess = main.AddComponent<LockedCamera>();
    lumo::GameObject& view = ActiveScene().CreateObject("Locked View");
    CameraModeSwitch& modes = ActiveScene().CreateObject("Modes").AddComponent<CameraModeSwitch>();
};

// By name, as the mode selector calls it: one mode at a time; 3 and -1 change nothing.
TEST_F(CameraModeSwitchTest, ChangeCameraModeEnablesOneModeByIndex) {
    struct Case {
        int mode;
        std::array<bool, 3> enabled;
    };
    for (const Case& c : {Case{2, {false, false, true}}, Case{3, {false, false, true}},
                          Case{1, {false, true, false}}, Case{-1, {false, true, false}},
                          Case{0, {true, false, false}}, Case{2, {false, false, true}}}) {
        EXPECT_TRUE(modes.GetGameObject().SendMessage("ChangeCameraMode", c.mode));
        EXPECT_EQ(Enabled(), c.enabled) << "mode " << c.mode;
    }
}

// The locked view holds the camera at its pose; leaving it returns exactly the pose before.
TEST_F(CameraModeSwitchTest, TheLockedViewGivesTheCameraBackExactly) {
    main.GetTransform().SetPosition({1.25f, 2.5f, -7.75f});
    main.GetTransform().SetEulerAngles({12.5f, 203.0f, 4.0f});
    const vec3 position = main.GetTransform().Position();
    const glm::quat rotation = main.GetTransform().Rotation();

    modes.ChangeCameraMode(2);
    EXPECT_NEAR(glm::distance(main.GetTransform().Position(), vec3(3, 8, -2)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(main.GetTransform().Forward(), view.GetTransform().Forward()), 0.0f,
                1e-5f);
    RunFrames(3);
    modes.ChangeCameraMode(0);
    EXPECT_EQ(main.GetTransform().Position(), position);
    EXPECT_EQ(main.GetTransform().Rotation(), rotation);
}

}  // namespace
