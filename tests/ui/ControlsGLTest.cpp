#include <gtest/gtest.h>

#include <string>

#include "engine/input/Input.h"
#include "engine/gfx/Png.h"
#include "scenes/ControlBuilder.h"
#include "support/TestPictures.h"
#include "ui/UIFixture.h"

namespace {

using lumo::test::ScreenPixels;

constexpr glm::vec4 BLACK{0, 0, 0, 1};

enum class Shade { Accent, Track, Handle, Box };

Shade ShadeOf(const std::uint8_t* p) {
    if (p[0] > 200 && p[1] > 200 && p[2] > 200) return p[2] > 240 ? Shade::Handle : Shade::Box;
    return p[2] > 150 ? Shade::Accent : Shade::Track;
}

// The scenes' controls on the 64x64 screen: a slider across the top (x 12..52, y 49..55), a
// toggle in the middle (x 26..38) and a selector of two entries along the bottom (x 8..56,
// y 6..18), set by script and then by the pointer, read back from the screen.
class ControlsDraw : public lumo::test::UIFixture {
protected:
    ControlsDraw()
        : slider(scenes::AddSlider(world.ActiveScene(), "Slider", *canvas,
                                   {.position = {0, 20}, .size = {40, 6}})),
          toggle(scenes::AddToggle(world.ActiveScene(), "Toggle", *canvas, {.size = {12, 12}})),
          selector(scenes::AddModeSelector(world.ActiveScene(), "Selector", *canvas,
                                           {.position = {0, -20}, .size = {48, 12}}, {"A", "B"},
                                           8)) {
        lumo::Input::Reset();
    }
    ~ControlsDraw() override { lumo::Input::Reset(); }

    ScreenPixels PointerFrame(glm::vec2 at, bool down) {
        lumo::Input::BeginFrame();
        lumo::Input::SetMousePosition(at);
        lumo::Input::SetMouseButton(0, down);
        return RenderFrame(BLACK);
    }
    void Keep(const ScreenPixels& pixels, const char* name) {
        lumo::gfx::WritePng(lumo::test::TestPicture(name), pixels.rgba, WIDTH, HEIGHT);
    }

    lumo::ui::Slider& slider;
    lumo::ui::Toggle& toggle;
    lumo::ui::ModeSelector& selector;
};

TEST_F(ControlsDraw, ControlsShowTheirValuesAndTheDragsAndClicksThatChangeThem) {
    struct Probe {
        int x;
        int y;
        Shade shade;
    };
    slider.SetValue(0.5f);
    toggle.SetIsOn(true);
    selector.SetIndex(1);
    const ScreenPixels set = RenderFrame(BLACK);
    Keep(set, "controls-set.png");
    for (const Probe p :
         {Probe{14, 52, Shade::Accent}, Probe{32, 52, Shade::Handle}, Probe{50, 52, Shade::Track},
          Probe{32, 32, Shade::Accent}, Probe{27, 27, Shade::Box}, Probe{10, 12, Shade::Track},
          Probe{54, 12, Shade::Accent}})
        EXPECT_EQ(ShadeOf(set.At(p.x, p.y)), p.shade) << "set, at " << p.x << ", " << p.y;

    // Pressed at a quarter of the slider and dragged on to an eighth; a click on the toggle
    // and one on the first entry.
    PointerFrame({22, 52}, true);
    PointerFrame({17, 52}, true);
    PointerFrame({17, 52}, false);
    PointerFrame({32, 32}, true);
    PointerFrame({32, 32}, false);
    PointerFrame({10, 12}, true);
    const ScreenPixels dragged = PointerFrame({10, 12}, false);
    Keep(dragged, "controls-dragged.png");
    EXPECT_FLOAT_EQ(slider.Value(), 0.125f);
    for (const Probe p :
         {Probe{13, 52, Shade::Accent}, Probe{17, 52, Shade::Handle}, Probe{24, 52, Shade::Track},
          Probe{32, 32, Shade::Box}, Probe{10, 12, Shade::Accent}, Probe{54, 12, Shade::Track}})
        EXPECT_EQ(ShadeOf(dragged.At(p.x, p.y)), p.shade) << "dragged, at " << p.x << ", " << p.y;
}

}  // namespace
