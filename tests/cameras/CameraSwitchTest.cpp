#include <gtest/gtest.h>

#include "behaviours/CenterSkydome.h"
#include "cameras/CameraSwitch.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "support/EngineFixture.h"

namespace {

using lumo::Input;

// The path camera with its ear and sky dome, shown; the other camera with its ear only, hidden.
class CameraSwitchTest : public lumo::test::EngineFixture {
protected:
    CameraSwitchTest() {
        Input::Reset();
        pathObject.AddComponent<lumo::AudioListener>();
        pathObject.AddComponent<CenterSkydome>().skyDome = &sky.GetTransform();
        otherObject.AddComponent<lumo::AudioListener>().SetEnabled(false);
        other.SetEnabled(false);
        switcher.pathCamera = &path;
        switcher.otherCamera = &other;
    }
    ~CameraSwitchTest() override { Input::Reset(); }

    // Frames of the player with the screen touched (a finger, or the primary button) or not.
    void Frames(int count, bool touched, bool byFinger = true) {
        for (int i = 0; i < count; ++i) {
            Input::BeginFrame();
            if (byFinger && touched) Input::SetTouch(1, {500, 500});
            if (byFinger && !touched && Input::TouchCount() > 0) Input::EndTouch(1);
            if (!byFinger) Input::SetMouseButton(0, touched);
            RunFrames(1);
        }
    }
    bool PathShown() const {
        const bool shown = path.Enabled();
        EXPECT_EQ(pathObject.GetComponent<lumo::AudioListener>()->Enabled(), shown);
        EXPECT_EQ(pathObject.GetComponent<CenterSkydome>()->Enabled(), shown);
        EXPECT_EQ(other.Enabled(), !shown);
        EXPECT_EQ(otherObject.GetComponent<lumo::AudioListener>()->Enabled(), !shown);
        return shown;
    }

    lumo::GameObject& sky = ActiveScene().CreateObject("Sky");
    lumo::GameObject& pathObject = ActiveScene().CreateObject("Path Camera");
    lumo::Camera& path = pathObject.AddComponent<lumo::Camera>();
    lumo::GameObject& otherObject = ActiveScene().CreateObject("Other Camera");
    lumo::Camera& other = otherObject.AddComponent<lumo::Camera>();
    CameraSwitch& switcher = ActiveScene().CreateObject("Switch").AddComponent<CameraSwitch>();
};

// A touch shows the other camera at once; just over 5 s without one brings the path camera
// back, and a touch within them starts the time-out again from its release. The frames are
// 0.02 s, so 5 s are 250 of them; a lifted finger still counts in the frame it is lifted.
TEST_F(CameraSwitchTest, ATouchShowsTheOtherCameraUntilFiveSecondsAfterRelease) {
    for (bool byFinger : {true, false}) {
        SCOPED_TRACE(byFinger ? "finger" : "button");
        Frames(3, false, byFinger);
        EXPECT_TRUE(PathShown());
        Frames(1, true, byFinger);
        EXPECT_FALSE(PathShown());
        Frames(30, true, byFinger);
        Frames(200, false, byFinger);
        EXPECT_FALSE(PathShown());
        Frames(1, true, byFinger);
        Frames(249, false, byFinger);
        EXPECT_FALSE(PathShown()) << "not yet 5 s from the second release";
        Frames(5, false, byFinger);
        EXPECT_TRUE(PathShown());
    }
}

}  // namespace
