// The demo's controls down the left edge, where drags do not turn the camera, under the
// splash that shows as the scene starts.
#include <memory>
#include <string>
#include <vector>

#include "behaviours/AdjustTesValue.h"
#include "behaviours/TimeOfDay.h"
#include "cameras/CameraModeSwitch.h"
#include "engine/core/Error.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/gfx/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "scenes/ControlBuilder.h"
#include "scenes/DemoParts.h"
#include "scenes/SaltmereParts.h"
#include "scenes/content/Logo.h"
#include "text_ui/AutoHideUI.h"
#include "text_ui/MultiCheckbox.h"
#include "text_ui/QuitOnEsc.h"
#include "text_ui/Resolution.h"
#include "text_ui/SliderValueDecoration.h"
#include "text_ui/StartupInitialization.h"

namespace scenes::demo {
namespace {

namespace ui = lumo::ui;

// This colour and the bar's blue repeat values that ControlBuilder.cpp keeps private, so change
// them in both places to keep the controls and the splash alike.
constexpr glm::vec4 LABEL_COLOR{0.95f, 0.96f, 1.0f, 1.0f};
constexpr glm::vec4 END_MARKER_COLOR{0.98f, 0.72f, 0.2f, 1.0f};
constexpr glm::vec4 SPLASH_COLOR{0.05f, 0.09f, 0.2f, 1.0f};
constexpr glm::vec4 BAR_COLOR{0.18f, 0.45f, 0.85f, 1.0f};
constexpr int FONT_SIZE = 18;
constexpr float COLUMN = 216.0f;  // wide, inside the free camera's dead zone

// From the top-left corner, y down.
Placement At(float x, float y, float width, float height) {
    // Anchor and pivot are both the parent's top-left corner, where y runs upwards, hence the
    // minus. At(16, 72, 104, 30) puts the element's own top-left corner 16 to the right and 72
    // down.
    return {.anchor = {0, 1}, .pivot = {0, 1}, .position = {x, -y}, .size = {width, height}};
}

ui::Image& AddImage(lumo::Scene& scene, std::string name, lumo::GameObject& parent,
                    const Placement& placement, glm::vec4 color) {
    auto& image = AddElement(scene, std::move(name), parent, placement).AddComponent<ui::Image>();
    image.color = color;
    return image;
}

void AddCaption(lumo::Scene& scene, lumo::GameObject& parent, std::string text, float y) {
    // The text serves twice, in the object's name and as the words shown, so it is copied and not
    // moved.
    AddLabel(scene, text + " Label", parent, At(16, y, COLUMN, 24), text, FONT_SIZE,
             ui::TextAnchor::MiddleLeft)
        .color = LABEL_COLOR;
}

// A slider whose handle turns amber near either end.
ui::Slider& AddMarkedSlider(lumo::Scene& scene, std::string name, lumo::GameObject& parent,
                            float y, float value) {
    ui::Slider& slider = AddSlider(scene, name, parent, At(16, y, COLUMN, 14));
    // Set before the callers bind onValueChanged, so placing the handle at its start does not call
    // their handlers.
    slider.SetValue(value);
    lumo::GameObject& handle = slider.handle->GetGameObject();
    auto& ends = handle.AddComponent<SliderValueDecoration>();
    ends.sliderMaster = &slider;
    ends.normalImage = handle.GetComponent<ui::Image>();
    // The size AddSlider works out for a handle on a track 14 high: 0.6 and 1.4 times the height.
    // Change the track's height above and this must follow, or the marker no longer covers the
    // handle.
    ends.topEdgeImage = &AddImage(scene, "End Marker", handle, {.size = {8.4f, 19.6f}},
                                  END_MARKER_COLOR);
    ends.topEdgeImage->SetEnabled(false);
    // One amber image serves both ends, as the handle can be near only one of them at a time.
    ends.bottomEdgeImage = ends.topEdgeImage;
    return slider;
}

// Builds the column from the top down at fixed offsets, each row bound to the object it drives,
// and returns the fading overlay because the splash needs it too. A new row must also fit the
// panel, which ends at 292 down, 12 below the last row.
AutoHideUI& AddControlColumn(lumo::Scene& scene, const Seastar& seastar, CameraModeSwitch& modes,
                             TimeOfDay& day) {
    lumo::GameObject& canvas = AddCanvas(scene);
    canvas.SetName("Demo Controls");
    auto& overlay = canvas.AddComponent<AutoHideUI>();
    overlay.toFade = &canvas.AddComponent<ui::CanvasGroup>();
    // Keeps the white labels readable over the bright house fronts.
    AddImage(scene, "Panel", canvas, At(8, 8, COLUMN + 16, 284), {0.0f, 0.0f, 0.0f, 0.45f});

    AddCaption(scene, canvas, "Time of day", 16);
    // Where the time of day stands in its range, so that the slider's first move starts there.
    ui::Slider& time = AddMarkedSlider(
        scene, "Time Slider", canvas, 46,
        (day.currentTime - day.earliestTime) / (day.latestTime - day.earliestTime));
    // The starting fraction above needs latestTime to differ from earliestTime. A day from 6 to 18
    // standing at 9 would start the slider at 0.25. Handlers are bound by name, so renaming a
    // method means changing its string here.
    time.onValueChanged.Bind(day, "UpdateFromSlider");
    // Two buttons of 104 with a gap of 8 fill the column's 216 exactly.
    AddButton(scene, "Lock Button", canvas, At(16, 72, 104, 30), "Noon", FONT_SIZE)
        .onClick.Bind(day, "Lock");
    AddButton(scene, "Unlock Button", canvas, At(128, 72, 104, 30), "Free", FONT_SIZE)
        .onClick.Bind(day, "Unlock");

    AddCaption(scene, canvas, "Tessellation", 116);
    // The level goes in unscaled; AddSeastar leaves it at 1.0.
    ui::Slider& tessellation =
        AddMarkedSlider(scene, "Tessellation Slider", canvas, 146, seastar.tessellation->currentBeauty);
    tessellation.onValueChanged.Bind(*seastar.tessellation, "SetBeauty");

    AddCaption(scene, canvas, "Camera", 176);
    ui::ModeSelector& selector = AddModeSelector(scene, "Camera Mode Selector", canvas,
                                                 At(16, 204, COLUMN, 32),
                                                 {"Flight", "Free", "Locked"}, FONT_SIZE);
    selector.onValueChanged.Bind(modes, "ChangeCameraMode");

    // Flips between the flight and the free camera; its icon says which is on.
    ui::Toggle& toggle = AddToggle(scene, "Camera Mode Toggle", canvas, At(16, 250, 30, 30));
    auto& box = toggle.GetGameObject().AddComponent<MultiCheckbox>();
    // Lock stands for the recorded flight here, just as AddCameras puts the flight's player in
    // lockedCamera. This icon and the next share one spot, so only one may be enabled at a time;
    // the free one starts off.
    box.lockImage = &AddImage(scene, "Flight Icon", canvas, At(56, 250, 30, 30), BAR_COLOR);
    box.unlockImage = &AddImage(scene, "Free Icon", canvas, At(56, 250, 30, 30), END_MARKER_COLOR);
    box.unlockImage->SetEnabled(false);
    // Has a place of its own to the right, so it can show beside either of the other two.
    box.tessImage = &AddImage(scene, "Tessellation Icon", canvas, At(96, 250, 30, 30), LABEL_COLOR);
    box.tessImage->SetEnabled(false);
    box.cameraChanger = &modes;
    box.uiVisibility = &overlay;
    box.timeOfDayControl = &day;
    // The whole slider objects, with fill and handle below them. Their captions are separate
    // children of the canvas and are not included.
    box.timeOfDaySlider = &time.GetGameObject();
    box.tessLevelSlider = &tessellation.GetGameObject();
    // Bound last, when the box has all the pointers it was to be given.
    toggle.onValueChanged.Bind(box, "boxUpdated");
    return overlay;
}

// The suite's logo over a bar, on a canvas of its own made after the controls, so over them.
void AddSplash(lumo::Scene& scene, TimeOfDay& day, AutoHideUI& overlay) {
    lumo::GameObject& canvas = AddCanvas(scene);
    canvas.SetName("Splash");
    // Anchored at the bottom-left corner and far larger than a usual window, so it covers the
    // screen without knowing its size, up to 8192 units each way.
    AddImage(scene, "Backdrop", canvas,
             {.anchor = {0, 0}, .pivot = {0, 0}, .size = {8192, 8192}}, SPLASH_COLOR);
    ui::Image& logo = AddImage(scene, "Logo", canvas, {.position = {0, 40}, .size = {192, 192}},
                               LABEL_COLOR);
    logo.texture = std::make_shared<lumo::gfx::Texture>(
        content::MakeTexture(content::MakeKestrumLogo(256), "demo logo"));
    AddImage(scene, "Bar Track", canvas, {.position = {0, -96}, .size = {320, 10}},
             {0.16f, 0.17f, 0.21f, 1.0f});
    // Same place and size as the track, and made after it so that it lies on top; the track shows
    // wherever the bar is not filled.
    ui::Image& bar = AddImage(scene, "Bar", canvas, {.position = {0, -96}, .size = {320, 10}},
                              BAR_COLOR);
    bar.imageType = ui::ImageType::Filled;

    // On an object of its own outside the splash canvas, so it does not depend on the canvas it
    // holds staying active.
    auto& startup = scene.CreateObject("Startup").AddComponent<StartupInitialization>();
    startup.timeOfDay = &day;
    startup.splashScreen = canvas.GetComponent<ui::Canvas>();
    startup.uiVisibilityControls = &overlay;
    startup.progressBar = &bar;
}

}  // namespace

// Works on the first time of day found, the same pick as FindTimeOfDay makes for the flight's
// player, but here a missing one fails the check instead of passing on null. The column has to
// come before the splash, which takes its overlay and must be drawn over it.
void AddControls(lumo::Scene& scene, const Seastar& seastar, CameraModeSwitch& modes) {
    std::vector<TimeOfDay*> days;
    scene.FindObjectsOfType(days, true);
    LUMO_CHECK(!days.empty(), "the demo finds no time of day in the harbour");
    AutoHideUI& overlay = AddControlColumn(scene, seastar, modes, *days.front());
    AddSplash(scene, *days.front(), overlay);
    lumo::GameObject& settings = scene.CreateObject("Demo Settings");
    settings.AddComponent<QuitOnEsc>();
    settings.AddComponent<Resolution>();
}

}  // namespace scenes::demo
