#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "../run/RunFixture.h"
#include "behaviours/AdjustTesValue.h"
#include "cameras/CameraControl.h"
#include "cameras/FlyingCam.h"
#include "cameras/HandyCamPlayer.h"
#include "cameras/LockedCamera.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Hook.h"
#include "engine/core/Quality.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/gfx/Png.h"
#include "engine/gfx/Readback.h"
#include "engine/input/Input.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/ModeSelector.h"
#include "engine/ui/Slider.h"
#include "run/SceneSettings.h"
#include "scene_benchmark/GameController.h"
#include "scenes/Demo.h"
#include "support/GLFixture.h"
#include "support/SceneLoad.h"
#include "support/TestEngine.h"
#include "support/TestPictures.h"
#include "text_ui/StartupInitialization.h"

namespace {

constexpr int WIDTH = 480, HEIGHT = 270;

// The demo scene loaded as `--scene Demo` loads it, with no recording of the user's.
class DemoSceneGLTest : public lumo::test::GLFixture {
protected:
    DemoSceneGLTest() {
        lumo::Application::SetPersistentDataPath(noRecording.path.string());
        lumo::Screen::SetCurrentSize(WIDTH, HEIGHT);  // Resolution keeps its aspect
        lumo::test::LoadChainScene(world, scenes::SCENE_DEMO,
                                   Kestrum::Benchmark::SceneSettings::QUALITY_SALTMERE);
        camera = world.ActiveScene()
                     .FindWithTag(lumo::Camera::MAIN_CAMERA_TAG)
                     ->GetComponent<lumo::Camera>();
    }
    ~DemoSceneGLTest() override {
        lumo::QualitySettings::ResetForTests();
        lumo::RenderSettings::ambientLight = glm::vec3(0.2f);
        lumo::Application::SetPersistentDataPath("");
        lumo::Screen::SetCurrentSize(0, 0);
    }

    template <class T>
    T& Named(const char* name) {
        std::vector<T*> found;
        world.ActiveScene().FindObjectsOfType(found, true);
        for (T* each : found)
            if (each->GetGameObject().Name() == name) return *each;
        ADD_FAILURE() << "no " << name;
        return *found.front();
    }
    template <class T>
    T& Only() {
        std::vector<T*> found;
        world.ActiveScene().FindObjectsOfType(found, true);
        EXPECT_EQ(found.size(), 1u);
        return *found.front();
    }
    void Seconds(float seconds) {
        world.RunFrames(static_cast<int>(seconds / lumo::test::TestEngine::FRAME_STEP));
    }
    // The main camera's view, its pre-render hooks run (test-pictures/demo-*.png).
    void Shoot(const std::string& name) {
        world.engine->InvokeCameraHooks(camera->GetGameObject(), lumo::Hook::OnPreRender);
        camera->targetTexture = &picture;
        camera->Render();
        camera->targetTexture = nullptr;
        std::vector<std::uint8_t> pixels(WIDTH * HEIGHT * 4);
        lumo::gfx::ReadPixels(picture, pixels);
        lumo::gfx::WritePng(lumo::test::TestPicture("demo-" + name + ".png"), pixels, WIDTH,
                            HEIGHT);
    }

    lumo::test::TemporaryDirectory noRecording;
    lumo::test::TestEngine world;
    lumo::PhysicsWorld physics{*world.engine};  // the flying camera's, as in the player
    lumo::Camera* camera = nullptr;
    lumo::gfx::RenderTarget picture{
        {.width = WIDTH, .height = HEIGHT, .depthBits = 24, .name = "demo view"}};
};

// Nothing measures: no controller, and the main camera flies the recording, not the test's
// path. The splash goes after its delay and leaves the fixed step at 10 s, which the next scene
// gets back.
TEST_F(DemoSceneGLTest, TheDemoPlaysTheRecordedFlightAfterTheSplash) {
    std::vector<Kestrum::Benchmark::GameController*> controllers;
    world.ActiveScene().FindObjectsOfType(controllers, true);
    EXPECT_TRUE(controllers.empty());
    auto& player = Only<HandyCamPlayer>();
    ASSERT_NE(player.lod, nullptr);
    EXPECT_EQ(player.starfishVisualMaster, &Named<AdjustTesValue>("Seastar Tessellation"));
    const float fixedStepBefore = lumo::Time::FixedDeltaTime();
    const lumo::Ref<lumo::GameObject> splash(lumo::GameObject::Find("Splash"));
    ASSERT_TRUE(splash);
    Seconds(5.5f);
    Shoot("flight-start");
    const glm::vec3 start = camera->GetTransform().Position();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(splash);
    EXPECT_EQ(lumo::Time::FixedDeltaTime(), StartupInitialization::SPLASH_FIXED_DELTA_TIME);
    Shoot("flight");
    EXPECT_GT(glm::distance(camera->GetTransform().Position(), start), 0.01f);

    world.engine->Scenes().Register("After", [](lumo::SceneContent&) {});
    world.engine->Scenes().LoadSceneAsync("After");
    world.RunFrames(2);
    EXPECT_EQ(lumo::Time::FixedDeltaTime(), fixedStepBefore);
}

// The time-of-day slider is bound by name: moving it moves the sun.
TEST_F(DemoSceneGLTest, TheTimeSliderMovesTheSun) {
    Seconds(5.5f);  // the time of day waits for the splash
    const lumo::Transform& sun = Named<lumo::Light>("Sun").GetTransform();
    const glm::quat evening = sun.Rotation();
    Named<lumo::ui::Slider>("Time Slider").SetValue(0.2f);
    Seconds(1.0f);
    EXPECT_LT(glm::dot(evening, sun.Rotation()), 0.99f);
}

// The mode selector calls the camera-mode switch by name: the locked view of the seastar, the
// free camera, and the flight again, each alone.
TEST_F(DemoSceneGLTest, TheModeSelectorSwitchesTheCameras) {
    auto& selector = Named<lumo::ui::ModeSelector>("Camera Mode Selector");
    auto& player = Only<HandyCamPlayer>();
    auto& free = Only<CameraControl>();
    auto& locked = Only<LockedCamera>();
    world.RunFrames(1);
    const struct {
        int mode;
        bool player, free, locked;
    } cases[] = {{2, false, false, true}, {1, false, true, false}, {0, true, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        selector.SetIndex(c.mode);
        world.RunFrames(1);
        EXPECT_EQ(player.Enabled(), c.player);
        EXPECT_EQ(free.Enabled(), c.free);
        EXPECT_EQ(locked.Enabled(), c.locked);
        if (c.mode == 2) {
            EXPECT_LT(
                glm::distance(camera->GetTransform().Position(), locked.lockedView->Position()),
                1e-4f);
            Shoot("seastar");
        }
    }
}

// The quay and the houses have colliders: C flies, and W stops in front of the house nearest
// the water, as far off as the flying camera's radius.
TEST_F(DemoSceneGLTest, TheFlyingCameraStopsAtAHouse) {
    std::vector<lumo::BoxCollider*> boxes;
    world.ActiveScene().FindObjectsOfType(boxes, true);
    int quayBoxes = 0;
    const lumo::BoxCollider* front = nullptr;
    for (const lumo::BoxCollider* box : boxes) {
        const std::string& name = box->GetGameObject().Name();
        quayBoxes += name == "Quay Collider";
        if (name == "House Collider" &&
            (!front || box->GetTransform().Position().z - box->Size().z / 2 <
                           front->GetTransform().Position().z - front->Size().z / 2))
            front = box;
    }
    EXPECT_EQ(quayBoxes, 10);
    ASSERT_NE(front, nullptr);
    const glm::vec3 centre = front->GetTransform().Position();
    const float faceZ = centre.z - front->Size().z / 2;

    const auto frame = [&](lumo::KeyCode key) {
        lumo::Input::BeginFrame();
        lumo::Input::SetKey(key, true);
        world.RunFrames(1);
        lumo::Input::SetKey(key, false);
    };
    world.RunFrames(1);
    frame(lumo::KeyCode::C);
    lumo::Transform& flyer = Only<FlyingCam>().GetTransform();
    flyer.SetPosition({centre.x, centre.y, faceZ - 3.0f});
    flyer.SetLocalEulerAngles({0, 0, 0});  // along +z, at the house
    for (int i = 0; i < 20; ++i) frame(lumo::KeyCode::W);
    lumo::Input::Reset();
    EXPECT_LT(flyer.Position().z, faceZ - 0.39f);
    EXPECT_GT(flyer.Position().z, faceZ - 0.5f);
}

}  // namespace
