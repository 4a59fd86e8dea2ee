/*
 * Drives the demo's small UI behaviours through engine frames and checks what they leave behind:
 * the fading overlay, the slider's end markers, quitting on Escape and the resolution request.
 * Input is fed by hand through the static Input class, and time moves in quarter-second frames, so
 * the fade can be checked at exact values. Components that act as soon as they wake are set up on
 * inactive objects, or with the log capture already in place.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "scenes/ControlBuilder.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "text_ui/AutoHideUI.h"
#include "text_ui/QuitOnEsc.h"
#include "text_ui/Resolution.h"
#include "text_ui/SliderValueDecoration.h"

namespace {

using lumo::Input;
namespace ui = lumo::ui;

// Frames of a quarter of a second, which add up exactly.
class DemoControlsTest : public lumo::test::EngineFixture {
protected:
    static constexpr double QUARTER = 0.25;

    // Input is static, so a key or button left down by one test would still be down in the next.
    DemoControlsTest() { Input::Reset(); }
    ~DemoControlsTest() override { Input::Reset(); }

    void Quarters(int count) {
        for (int i = 0; i < count; ++i) {
            // The frame run next is counted on to add FRAME_STEP itself, so only the rest of the
            // quarter is added here.
            clock.Advance(QUARTER - FRAME_STEP);
            RunFrames(1);
        }
    }
};

// An overlay that fades one group and switches off two objects once the group is hidden.
class AutoHide : public DemoControlsTest {
protected:
    AutoHide() {
        overlay.toFade = &group;
        overlay.onHideDisable = {&slider, &toggle};
    }

    // Members are initialised in the order they are declared, so controls must stay above group,
    // which is added to it. All of them exist before the constructor body wires them up.
    lumo::GameObject& controls = ActiveScene().CreateObject("Controls");
    ui::CanvasGroup& group = controls.AddComponent<ui::CanvasGroup>();
    lumo::GameObject& slider = ActiveScene().CreateObject("Time Slider");
    lumo::GameObject& toggle = ActiveScene().CreateObject("Mode Toggle");
    AutoHideUI& overlay = ActiveScene().CreateObject("Overlay").AddComponent<AutoHideUI>();
};

TEST_F(AutoHide, ControlsStayForTheHoldTimeFadeOverTheFadeTimeThenTheirObjectsGo) {
    // 20 quarters are 5 s, the end of the hold. At 5.5 s the fade is half done and the objects are
    // still active; at 6 s alpha is 0 and they are switched off.
    Quarters(20);
    EXPECT_EQ(group.alpha, 1.0f);
    Quarters(2);
    EXPECT_EQ(group.alpha, 0.5f);
    EXPECT_TRUE(slider.ActiveSelf());
    Quarters(2);
    EXPECT_EQ(group.alpha, 0.0f);
    EXPECT_FALSE(slider.ActiveSelf());
    EXPECT_FALSE(toggle.ActiveSelf());
}

TEST_F(AutoHide, ATapOrAClickBringsTheControlsBackAndRestartsTheCount) {
    struct Case {
        const char* what;
        void (*press)();
    };
    for (const Case& c : {Case{"a tap",
                               [] {
                                   // The touch begins and ends before a frame runs, so a tap
                                   // shorter than a frame has to count.
                                   Input::SetTouch(7, {10, 10});
                                   Input::EndTouch(7);
                               }},
                          Case{"a click", [] { Input::SetMouseButton(0, true); }}}) {
        SCOPED_TRACE(c.what);
        // The previous case left both objects switched off, and the overlay does not switch them
        // on again, so each case starts by doing so.
        slider.SetActive(true);
        toggle.SetActive(true);
        // 6.25 s, just past the 6 s that hold and fade take together.
        Quarters(25);
        ASSERT_EQ(group.alpha, 0.0f);
        Input::BeginFrame();
        c.press();
        Quarters(1);
        EXPECT_EQ(group.alpha, 1.0f);
        Input::BeginFrame();
        Input::SetMouseButton(0, false);
        // The count starts anew at the press: full for 20 more quarters, half faded after 22, as
        // with a fresh overlay.
        Quarters(20);
        EXPECT_EQ(group.alpha, 1.0f);
        Quarters(2);
        EXPECT_EQ(group.alpha, 0.5f);
        // Hidden objects are not brought back.
        EXPECT_FALSE(slider.ActiveSelf());
    }
}

TEST_F(AutoHide, LockingShowsTheControlsAndHoldsThemUntilUnlocked) {
    Quarters(22);
    ASSERT_EQ(group.alpha, 0.5f);
    overlay.LockUpdates(true);
    // Checked with no frame in between: LockUpdates itself restores the alpha, even halfway
    // through a fade.
    EXPECT_EQ(group.alpha, 1.0f);
    // 10 s, well beyond the 6 s after which an unlocked overlay would be hidden.
    Quarters(40);
    EXPECT_EQ(group.alpha, 1.0f);
    overlay.LockUpdates(false);
    // Unlocking starts a full hold; had the old count gone on, the controls would be hidden by
    // now.
    Quarters(22);
    EXPECT_EQ(group.alpha, 0.5f);
}

TEST_F(DemoControlsTest, SliderEndMarkersShowNearTheEndsAndOneImageMayServeBoth) {
    lumo::GameObject& canvas = scenes::AddCanvas(ActiveScene());
    ui::Slider& slider = scenes::AddSlider(ActiveScene(), "Time Slider", canvas, {});
    auto image = [&](const char* name) -> ui::Image& {
        return ActiveScene().CreateObject(name).AddComponent<ui::Image>();
    };
    ui::Image& normal = image("Marker");
    ui::Image& top = image("Top Marker");
    ui::Image& bottom = image("Bottom Marker");
    SliderValueDecoration& decoration =
        ActiveScene().CreateObject("Decoration").AddComponent<SliderValueDecoration>();
    decoration.sliderMaster = &slider;
    decoration.normalImage = &normal;
    struct Case {
        bool oneEdgeImage;
        float value;
        bool normalShown;
        bool topShown;
        bool bottomShown;
    };
    // Low values show the top marker and high ones the bottom marker. With one image for both
    // edges it must show at either end, so hiding the marker of the far edge must not undo showing
    // the near one.
    for (const Case& c :
         {Case{false, 0.05f, false, true, false}, Case{false, 0.5f, true, false, false},
          Case{false, 0.95f, false, false, true}, Case{true, 0.05f, false, true, true},
          Case{true, 0.5f, true, false, false}, Case{true, 0.95f, false, true, true}}) {
        SCOPED_TRACE(testing::Message() << c.value << (c.oneEdgeImage ? ", one edge image" : ""));
        decoration.topEdgeImage = &top;
        decoration.bottomEdgeImage = c.oneEdgeImage ? &top : &bottom;
        // Each image starts the other way round.
        normal.SetEnabled(!c.normalShown);
        top.SetEnabled(!c.topShown);
        // With one edge image this is top again; its two columns agree in those cases, so the
        // second call repeats the first.
        decoration.bottomEdgeImage->SetEnabled(!c.bottomShown);
        slider.SetValue(c.value);
        RunFrames(1);
        EXPECT_EQ(normal.Enabled(), c.normalShown);
        EXPECT_EQ(top.Enabled(), c.topShown);
        EXPECT_EQ(decoration.bottomEdgeImage->Enabled(), c.bottomShown);
    }
}

TEST_F(DemoControlsTest, EscapeQuits) {
    ActiveScene().CreateObject("Quit").AddComponent<QuitOnEsc>();
    Input::BeginFrame();
    // Another key goes first, to show that not just any key quits.
    Input::SetKey(lumo::KeyCode::Return, true);
    RunFrames(1);
    EXPECT_FALSE(lumo::Application::IsQuitRequested());
    Input::SetKey(lumo::KeyCode::Escape, true);
    RunFrames(1);
    EXPECT_TRUE(lumo::Application::IsQuitRequested());
}

TEST_F(DemoControlsTest, ResolutionAsksForItsHeightAtTheScreensAspectFullScreenAt60Hz) {
    struct Case {
        int height;
        lumo::ResolutionRequest request;
    };
    lumo::Screen::SetCurrentSize(2400, 1080);
    // The width follows from the screen's shape: 720 * 2400 / 1080 = 1600.
    for (const Case& c : {Case{1080, {2400, 1080, true, 60}}, Case{720, {1600, 720, true, 60}}}) {
        SCOPED_TRACE(c.height);
        lumo::GameObject& object = ActiveScene().CreateObject("Resolution");
        // The object stays inactive until its height is set, because waking it sends the request;
        // the check follows with no frame run.
        object.SetActive(false);
        object.AddComponent<Resolution>().height = c.height;
        object.SetActive(true);
        EXPECT_EQ(lumo::Screen::LastResolutionRequest(), c.request);
    }
}

TEST_F(DemoControlsTest, AScreenOfNoHeightGivesNoResolutionButAnErrorSayingSo) {
    // The capture must exist before the component is added, as the error is logged during that
    // call.
    const lumo::test::LogCapture log;
    ActiveScene().CreateObject("Resolution").AddComponent<Resolution>();
    // Relies on no screen size or request being left over from an earlier test; the message below
    // expects 0 x 0.
    EXPECT_EQ(lumo::Screen::LastResolutionRequest(), std::nullopt);
    EXPECT_TRUE(log.Contains(lumo::LogChannel::Error,
                             "Resolution.Awake: the screen has no height (0 x 0)"));
}

}  // namespace
