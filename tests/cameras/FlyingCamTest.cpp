#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>

#include "cameras/FlyingCam.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

namespace {

using glm::vec2;
using glm::vec3;
using lumo::Input;
using lumo::KeyCode;

// A flying camera, its own camera off, on a quay between houses, with the main camera on its
// rig looking along +z; the first house's wall faces it 6 units ahead.
class FlyingCamTest : public lumo::test::EngineFixture {
protected:
    FlyingCamTest() {
        Input::Reset();
        Box("Quay", {0, -0.5f, 0}, {40, 1, 40});
        Box("House", {0, 2, 7}, {10, 4, 2});  // its face at z = 6
        flyer.GetTransform().SetPosition({20, 20, 20});
        flyer.AddComponent<lumo::CharacterController>().SetSize(0.4f, 1.0f);
        flyer.AddComponent<lumo::Camera>().SetEnabled(false);
        flyer.AddComponent<lumo::AudioListener>();
    }
    ~FlyingCamTest() override { Input::Reset(); }

    void Box(const std::string& name, vec3 position, vec3 size) {
        lumo::GameObject& object = ActiveScene().CreateObject(name);
        object.GetTransform().SetPosition(position);
        object.AddComponent<lumo::BoxCollider>().SetSize(size);
    }
    // The main camera at (0, 1.5, 0) looking along +z; on a rig unless said otherwise.
    lumo::GameObject& MainCamera(bool onRig) {
        lumo::GameObject& main = ActiveScene().CreateObject("Main Camera");
        main.SetTag("MainCamera");
        if (onRig) main.GetTransform().SetParent(&rig.GetTransform(), false);
        main.GetTransform().SetPosition({0, 1.5f, 0});
        main.AddComponent<lumo::Camera>();
        main.AddComponent<lumo::AudioListener>();
        return main;
    }
    FlyingCam& Fly() {
        FlyingCam& cam = flyer.AddComponent<FlyingCam>();
        Frame();
        return cam;
    }
    // One frame of the player with these keys held (pressed this frame when newly held) and
    // the pointer moved so far.
    void Frame(std::initializer_list<KeyCode> held = {}, vec2 motion = {0, 0}) {
        Input::BeginFrame();
        Input::AddMouseMotion(motion);
        for (KeyCode key : {KeyCode::C, KeyCode::W, KeyCode::A, KeyCode::S, KeyCode::D})
            Input::SetKey(key, std::find(held.begin(), held.end(), key) != held.end());
        RunFrames(1);
    }
    bool FlyerShows() const { return flyer.GetComponent<lumo::Camera>()->Enabled(); }
    bool FlyerHears() const { return flyer.GetComponent<lumo::AudioListener>()->Enabled(); }

    lumo::PhysicsWorld physics{*engine};
    lumo::GameObject& rig = ActiveScene().CreateObject("Rig");
    lumo::GameObject& flyer = ActiveScene().CreateObject("Flyer");
};

// The mean of the samples, weighted 1, 0.5, 0.25, ... from the newest, scaled by the
// sensitivity; ten are kept, so the eleventh pushes the oldest out.
TEST_F(FlyingCamTest, SmoothedInputWeighsTheLastTenSamples) {
    FlyingCam& cam = ActiveScene().CreateObject("Loose").AddComponent<FlyingCam>();
    cam.mouseSensitivity = {1, 2};
    auto sample = [&](vec2 motion) {
        Input::BeginFrame();
        Input::AddMouseMotion(motion);
        return cam.GetSmoothedInput();
    };
    EXPECT_EQ(sample({4, 4}), vec2(4, 8)) << "a single sample is itself";
    for (int i = 0; i < 8; ++i) sample({4, 4});
    const float tenEqual = 4 * (1 - std::pow(0.5f, 10.0f)) * 2 / 10;
    for (int count : {10, 11}) {
        const vec2 smoothed = sample({4, 4});
        EXPECT_NEAR(smoothed.x, tenEqual, 1e-5f) << count << " equal samples";
        EXPECT_NEAR(smoothed.y, 2 * tenEqual, 1e-5f) << count << " equal samples";
    }

    sample({1000, 0});
    for (int i = 0; i < 9; ++i) EXPECT_GT(sample({0, 0}).x, 0.0f) << i;
    EXPECT_EQ(sample({0, 0}), vec2(0, 0)) << "the large sample was pushed out";
}

// C takes over at the main camera's pose and quiets its rig; W flies ahead until the house
// stops it; C again gives the view back. The pitch stays within its limits.
TEST_F(FlyingCamTest, CTakesOverFliesThroughTheControllerAndGivesBack) {
    lumo::GameObject& main = MainCamera(true);
    lumo::test::LogCapture log;
    Fly();
    EXPECT_TRUE(log.Contains(lumo::LogChannel::Info, "found fps cam"));
    EXPECT_EQ(flyer.Name(), "_Flying Cam");
    EXPECT_FALSE(FlyerHears()) << "its listener is off until it flies";

    Frame({KeyCode::C});
    EXPECT_TRUE(FlyerShows());
    EXPECT_TRUE(FlyerHears());
    EXPECT_FALSE(main.GetComponent<lumo::AudioListener>()->Enabled());
    EXPECT_FALSE(rig.ActiveSelf());
    EXPECT_NEAR(glm::distance(flyer.GetTransform().Position(), vec3(0, 1.5f, 0)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(flyer.GetTransform().Forward(), vec3(0, 0, 1)), 0.0f, 1e-4f);

    Frame({KeyCode::W});
    EXPECT_NEAR(flyer.GetTransform().Position().z, 0.5f, 1e-3f) << "half a unit a frame";
    for (int i = 0; i < 20; ++i) Frame({KeyCode::W});
    EXPECT_NEAR(flyer.GetTransform().Position().z, 6.0f - 0.4f, 0.05f) << "stopped at the house";
    Frame({KeyCode::W, KeyCode::S, KeyCode::D});
    EXPECT_NEAR(flyer.GetTransform().Position().x, 0.5f, 1e-3f) << "W and S cancel, D goes right";
    Frame({KeyCode::A});
    Frame({KeyCode::A});
    EXPECT_NEAR(flyer.GetTransform().Position().x, -0.5f, 1e-3f) << "A goes left";

    Frame({}, {0, 100});
    EXPECT_NEAR(flyer.GetTransform().LocalEulerAngles().x, 300.0f, 1e-3f) << "pitch up to 60";

    Frame({KeyCode::C});
    EXPECT_FALSE(FlyerShows());
    EXPECT_FALSE(FlyerHears());
    EXPECT_TRUE(main.GetComponent<lumo::AudioListener>()->Enabled());
    EXPECT_TRUE(rig.ActiveSelf());
    Frame({KeyCode::W});
    EXPECT_NEAR(flyer.GetTransform().Position().x, -0.5f, 1e-3f) << "no flight when not flying";
}

// Without a main camera it says so, stays where it is, and C touches nothing; a main camera
// without a rig keeps showing while the flying camera flies.
TEST_F(FlyingCamTest, AMissingMainCameraOrRigIsLeftAlone) {
    {
        lumo::test::LogCapture log;
        Fly();
        EXPECT_TRUE(log.Contains(lumo::LogChannel::Info, "cannot find fps cam"));
        EXPECT_FALSE(log.Contains(lumo::LogChannel::Info, "found fps cam"));
        Frame({KeyCode::C});
        Frame({KeyCode::W});
        EXPECT_FALSE(FlyerShows());
        EXPECT_EQ(flyer.GetTransform().Position(), vec3(20, 20, 20));
        EXPECT_TRUE(log.Texts(lumo::LogChannel::Error).empty());
    }
    lumo::GameObject& main = MainCamera(false);
    Frame({KeyCode::C});
    EXPECT_FALSE(FlyerShows()) << "the first flying camera found no main camera at its start";

    lumo::GameObject& second = ActiveScene().CreateObject("Second");
    second.AddComponent<lumo::CharacterController>();
    second.AddComponent<lumo::Camera>().SetEnabled(false);
    second.AddComponent<FlyingCam>();
    Frame();
    lumo::test::LogCapture log;
    Frame({KeyCode::C});
    EXPECT_TRUE(second.GetComponent<lumo::Camera>()->Enabled());
    EXPECT_TRUE(main.ActiveInHierarchy());
    EXPECT_TRUE(main.GetComponent<lumo::Camera>()->Enabled());
    EXPECT_TRUE(log.Texts(lumo::LogChannel::Error).empty());
}

}  // namespace
