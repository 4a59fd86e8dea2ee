#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "behaviours/TimeOfDay.h"
#include "cameras/CameraControl.h"
#include "cameras/CameraModeSwitch.h"
#include "cameras/HandyCamPlayer.h"
#include "cameras/LockedCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/gfx/Png.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Texture.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/effects/GlobalFog.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "support/TestPictures.h"
#include "text_ui/AutoHideUI.h"
#include "text_ui/MultiCheckbox.h"
#include "text_ui/StartupInitialization.h"
#include "ui/UIFixture.h"

namespace {

using lumo::test::ScreenPixels;
namespace ui = lumo::ui;

constexpr glm::vec4 BLACK{0, 0, 0, 1};
constexpr glm::vec4 SPLASH_BLUE{0.1f, 0.2f, 0.6f, 1.0f};
constexpr glm::vec4 CONTROLS_GREY{0.5f, 0.5f, 0.5f, 1.0f};

// The demo's UI over a time of day that can run (its sky camera, sun and fog), on the 64x64
// screen, in frames of a quarter of a second, which add up exactly.
class DemoControlsGLTest : public lumo::test::UIFixture {
protected:
    static constexpr double QUARTER = 0.25;

    DemoControlsGLTest() {
        dayObject.SetActive(false);  // the splash wakes it
        lumo::Camera& camera = dayObject.AddComponent<lumo::Camera>();
        camera.targetTexture = &skyTarget;
        lumo::GameObject& fog = Scene().CreateObject("Global Fog");
        fog.AddComponent<lumo::GlobalFog>();
        dayTime.sunLight = &Scene().CreateObject("Sun").AddComponent<lumo::Light>();
        dayTime.GlobalFogGo = &fog;
        dayTime.reflectionCubeMaps = {noonCube.Handle()};
        dayTime.currentTime = 0.5f;  // its delayed start then moves nothing
        controls.AddComponent<ui::Image>().color = CONTROLS_GREY;
        overlay.toFade = &controls.AddComponent<ui::CanvasGroup>();
    }

    lumo::Scene& Scene() { return world.ActiveScene(); }
    void Quarters(int count) {
        for (int i = 0; i < count; ++i) {
            world.clock.Advance(QUARTER - TestEngineStep());
            world.RunFrames(1);
        }
    }
    ScreenPixels QuarterPicture(const char* name) {
        world.clock.Advance(QUARTER - TestEngineStep());
        ScreenPixels pixels = RenderFrame(BLACK);
        lumo::gfx::WritePng(lumo::test::TestPicture(name), pixels.rgba, WIDTH, HEIGHT);
        return pixels;
    }
    static double TestEngineStep() { return lumo::test::TestEngine::FRAME_STEP; }

    lumo::gfx::RenderTarget skyTarget{{.width = 4, .height = 4, .name = "sky sampler"}};
    lumo::gfx::Texture noonCube{{.width = 4,
                                 .height = 4,
                                 .dimension = lumo::gfx::TextureDimension::Cube,
                                 .name = "noon cube"}};
    lumo::GameObject& dayObject = Scene().CreateObject("Time of Day");
    TimeOfDay& dayTime = dayObject.AddComponent<TimeOfDay>();
    lumo::GameObject& controls = AddElement("Controls", {40, 10}, {0, -20});
    AutoHideUI& overlay = Scene().CreateObject("Overlay").AddComponent<AutoHideUI>();
};

bool Is(const std::uint8_t* pixel, glm::vec4 color) {
    for (int channel = 0; channel < 3; ++channel)
        if (std::abs(pixel[channel] - color[channel] * 255.0f) > 2.0f) return false;
    return true;
}
constexpr glm::vec4 WHITE{1.0f};

// The splash over the controls, its bar 50 pixels wide across the middle (x 7..56): 45 of
// them filled at 90 %.
TEST_F(DemoControlsGLTest, TheSplashBarRisesFrom90To100PercentOverTheDelayThenTheSplashGoes) {
    lumo::GameObject& splash = Scene().CreateObject("Splash");
    splash.SetActive(false);
    splash.AddComponent<ui::Canvas>();
    AddElement("Backdrop", {WIDTH, HEIGHT}, {0, 0}, &splash).AddComponent<ui::Image>().color =
        SPLASH_BLUE;
    ui::Image& bar = AddElement("Bar", {50, 8}, {0, 0}, &splash).AddComponent<ui::Image>();
    bar.imageType = ui::ImageType::Filled;
    lumo::GameObject& controller = Scene().CreateObject("Startup");
    StartupInitialization& startup = controller.AddComponent<StartupInitialization>();
    startup.timeOfDay = &dayTime;
    startup.splashScreen = splash.GetComponent<ui::Canvas>();
    startup.uiVisibilityControls = &overlay;
    startup.progressBar = &bar;
    const lumo::Ref<lumo::GameObject> splashAlive(&splash);
    const lumo::Ref<lumo::GameObject> controllerAlive(&controller);
    const float fixedStepBefore = lumo::Time::FixedDeltaTime();

    const ScreenPixels first = QuarterPicture("splash-start.png");
    EXPECT_TRUE(splash.ActiveSelf());
    EXPECT_TRUE(dayObject.ActiveSelf());
    EXPECT_EQ(dayTime.startDelay, 5.0f);
    EXPECT_EQ(bar.fillAmount, 0.9f);
    EXPECT_TRUE(Is(first.At(50, 32), WHITE));
    EXPECT_TRUE(Is(first.At(54, 32), SPLASH_BLUE));
    EXPECT_TRUE(Is(first.At(32, 12), SPLASH_BLUE));
    Quarters(1);
    EXPECT_EQ(bar.fillAmount, 0.9f);
    Quarters(1);
    EXPECT_EQ(bar.fillAmount, 0.91f);
    Quarters(17);
    EXPECT_EQ(bar.fillAmount, 0.99f);
    // 5 s after the start the bar is full, and the splash goes with it in that frame (what is
    // being destroyed is not drawn, and the bar cannot be read any more).
    const ScreenPixels gone = QuarterPicture("splash-gone.png");
    EXPECT_FALSE(splashAlive);
    EXPECT_FALSE(controllerAlive);
    EXPECT_EQ(lumo::Time::FixedDeltaTime(), StartupInitialization::SPLASH_FIXED_DELTA_TIME);
    EXPECT_TRUE(Is(gone.At(32, 12), CONTROLS_GREY));
    EXPECT_TRUE(Is(gone.At(32, 32), BLACK));

    // The controls were held for the delay: the fade starts 5 s later than it would have.
    Quarters(19);
    EXPECT_EQ(overlay.toFade->alpha, 1.0f);
    Quarters(2);
    EXPECT_EQ(overlay.toFade->alpha, 0.5f);

    // The fixed step goes back to what it was when the scene unloads.
    world.engine->Scenes().Register("After", [](lumo::SceneContent&) {});
    world.engine->Scenes().LoadSceneAsync("After");
    world.RunFrames(2);
    ASSERT_EQ(world.engine->Scenes().ActiveSceneName(), "After");
    EXPECT_EQ(lumo::Time::FixedDeltaTime(), fixedStepBefore);
}

TEST_F(DemoControlsGLTest, ASplashDelayOfNoneFillsTheBarAtOnce) {
    for (const float delay : {0.0f, -2.0f}) {
        SCOPED_TRACE(delay);
        ui::Image& bar = Scene().CreateObject("Bar").AddComponent<ui::Image>();
        lumo::GameObject& controller = Scene().CreateObject("Startup");
        controller.SetActive(false);
        StartupInitialization& startup = controller.AddComponent<StartupInitialization>();
        startup.startDelay = delay;
        startup.timeOfDay = &dayTime;
        startup.splashScreen = &Scene().CreateObject("Splash").AddComponent<ui::Canvas>();
        startup.uiVisibilityControls = &overlay;
        startup.progressBar = &bar;
        bar.fillAmount = 0.0f;
        controller.SetActive(true);
        Quarters(1);
        EXPECT_EQ(bar.fillAmount, 1.0f);
    }
}

// Each case starts from the other mode's look: the tessellation icon and slider shown, the
// time of day locked at noon and the overlay locked.
TEST_F(DemoControlsGLTest, TheCheckboxFlipsBetweenTheRecordedAndTheFreeCamera) {
    dayObject.SetActive(true);
    dayTime.startDelay = 1000.0f;
    auto image = [&](const char* name) -> ui::Image& {
        return Scene().CreateObject(name).AddComponent<ui::Image>();
    };
    MultiCheckbox& box = Scene().CreateObject("Camera Mode").AddComponent<MultiCheckbox>();
    box.lockImage = &image("Recorded Icon");
    box.unlockImage = &image("Free Icon");
    box.tessImage = &image("Tessellation Icon");
    // The three camera modes on one camera, its view kept out of the pictures.
    lumo::GameObject& eye = Scene().CreateObject("Main Camera");
    lumo::Camera& eyeCamera = eye.AddComponent<lumo::Camera>();
    eyeCamera.SetEnabled(false);
    auto& flight = eye.AddComponent<HandyCamPlayer>();
    auto& free = eye.AddComponent<CameraControl>();
    free.mainCamera = &eyeCamera;
    auto& tess = eye.AddComponent<LockedCamera>();
    tess.mainCamera = &eyeCamera;
    tess.lockedView = &Scene().CreateObject("Locked View").GetTransform();
    auto& cameras = Scene().CreateObject("Cameras").AddComponent<CameraModeSwitch>();
    cameras.lockedCamera = &flight;
    cameras.freeCamera = &free;
    cameras.tessCamera = &tess;
    box.cameraChanger = &cameras;
    box.uiVisibility = &overlay;
    box.timeOfDayControl = &dayTime;
    box.timeOfDaySlider = &Scene().CreateObject("Time Slider");
    box.tessLevelSlider = &Scene().CreateObject("Tessellation Slider");
    Quarters(1);
    struct Case {
        const char* what;
        int32_t camMode;
        bool flip;  // boxUpdated, else start
        int32_t mode;
    };
    for (const Case& c : {Case{"a flip from 0", 0, true, 1}, Case{"a flip from 1", 1, true, 0},
                          Case{"start from 3", 3, false, 1}, Case{"start from 2", 2, false, 0},
                          Case{"start from -1", -1, false, -1}}) {
        SCOPED_TRACE(c.what);
        box.lockImage->SetEnabled(c.mode != 0);
        box.unlockImage->SetEnabled(c.mode != 1);
        box.tessImage->SetEnabled(true);
        box.timeOfDaySlider->SetActive(false);
        box.tessLevelSlider->SetActive(true);
        dayTime.currentTime = 0.3f;
        dayTime.Lock();
        overlay.LockUpdates(true);
        // Counted past its fade: the next frame hides the controls unless it is still locked.
        overlay.HoldVisibility(-10.0f);
        cameras.ChangeCameraMode(2);
        box.camMode = c.camMode;

        c.flip ? box.boxUpdated(true) : box.start();
        Quarters(1);
        const bool applied = c.mode == 0 || c.mode == 1;
        EXPECT_EQ(box.camMode, c.mode);
        // -1 changes no camera: the tessellation view stays.
        EXPECT_EQ((std::array{flight.Enabled(), free.Enabled(), tess.Enabled()}),
                  (std::array{c.mode == 0, c.mode == 1, !applied}));
        EXPECT_EQ(box.lockImage->Enabled(), applied ? c.mode == 0 : true);
        EXPECT_EQ(box.unlockImage->Enabled(), applied ? c.mode == 1 : true);
        EXPECT_EQ(box.tessImage->Enabled(), !applied);
        EXPECT_EQ(box.timeOfDaySlider->ActiveSelf(), applied);
        EXPECT_EQ(box.tessLevelSlider->ActiveSelf(), !applied);
        EXPECT_EQ(dayTime.currentTime, applied ? 0.3f : 0.5f);
        EXPECT_EQ(overlay.toFade->alpha, applied ? 0.0f : 1.0f);
    }
}

}  // namespace
