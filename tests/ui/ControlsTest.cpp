#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Error.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ModeSelector.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIRect.h"
#include "support/EngineFixture.h"

namespace {

using lumo::GameObject;
namespace ui = lumo::ui;

// What the bound operations heard.
std::vector<std::string> heard;

class DemoControls : public lumo::Behaviour {
    LUMO_BEHAVIOUR(DemoControls)
public:
    static void Describe(lumo::BehaviourType& type) {
        type.Message<&DemoControls::UpdateFromSlider>("UpdateFromSlider")
            .Message<&DemoControls::boxUpdated>("boxUpdated")
            .Message<&DemoControls::ChangeCameraMode>("ChangeCameraMode")
            .Message<&DemoControls::Lock>("Lock");
    }
    void UpdateFromSlider(float value) { heard.push_back("slider " + std::to_string(value)); }
    void boxUpdated(bool value) { heard.push_back(value ? "box on" : "box off"); }
    void ChangeCameraMode(int mode) { heard.push_back("mode " + std::to_string(mode)); }
    void Lock() { heard.push_back("lock"); }
};

// On a 200x100 screen under a canvas: a slider from x 50 to 150 at the top, a toggle in the
// middle, a selector of three entries (x 40 to 160) at the bottom, each bound to the demo
// controller as the demo scene binds them.
class Controls : public lumo::test::EngineFixture {
protected:
    void SetUp() override {
        lumo::Screen::SetCurrentSize(200, 100);
        lumo::Input::Reset();
        heard.clear();
        canvas = &ActiveScene().CreateObject("Canvas");
        canvas->AddComponent<ui::Canvas>();
        controller = &ActiveScene().CreateObject("Controller").AddComponent<DemoControls>();

        slider = &Element("TimeOfDaySlider", {100, 20}, {0, 30}).AddComponent<ui::Slider>();
        slider->onValueChanged.Bind(*controller, "UpdateFromSlider");
        toggle = &Element("CameraToggle", {20, 20}, {0, 0}).AddComponent<ui::Toggle>();
        toggle->onValueChanged.Bind(*controller, "boxUpdated");
        selector = &Element("CameraMode", {120, 20}, {0, -30}).AddComponent<ui::ModeSelector>();
        selector->entries = {"recorded", "free", "tessellation"};
        selector->onValueChanged.Bind(*controller, "ChangeCameraMode");
        RunFrames(1);
    }
    void TearDown() override { lumo::Input::Reset(); }

    GameObject& Element(const char* name, glm::vec2 size, glm::vec2 offset) {
        GameObject& element = ActiveScene().CreateObject(name);
        element.GetTransform().SetParent(&canvas->GetTransform(), false);
        auto& rect = element.AddComponent<ui::UIRect>();
        rect.size = size;
        rect.anchoredPosition = offset;
        return element;
    }

    // One frame of the player with the pointer (or the finger the platform turns into it) at
    // a place, the primary button down or up.
    void PointerFrame(glm::vec2 at, bool down) {
        lumo::Input::BeginFrame();
        lumo::Input::SetMousePosition(at);
        lumo::Input::SetMouseButton(0, down);
        RunFrames(1);
    }
    void ClickAt(glm::vec2 at) {
        PointerFrame(at, true);
        PointerFrame(at, false);
    }

    GameObject* canvas = nullptr;
    DemoControls* controller = nullptr;
    ui::Slider* slider = nullptr;
    ui::Toggle* toggle = nullptr;
    ui::ModeSelector* selector = nullptr;
};

TEST_F(Controls, ADragSetsTheSliderUnderThePointerHeldAtItsEnds) {
    struct Step {
        glm::vec2 at;
        bool down;
        float value;
    };
    const Step steps[] = {
        {{75, 80}, true, 0.25f},   // pressed a quarter along
        {{125, 80}, true, 0.75f},  // dragged on
        {{190, 5}, true, 1.0f},    // far beyond the right end, off the slider: held at 1
        {{10, 80}, true, 0.0f},    // and beyond the left end
        {{100, 80}, false, 0.0f},  // released: the pointer no longer moves it
        {{100, 80}, false, 0.0f},
        {{100, 5}, true, 0.0f},  // pressed beside the slider, then dragged over it
        {{100, 80}, true, 0.0f},
    };
    for (const Step& step : steps) {
        PointerFrame(step.at, step.down);
        EXPECT_FLOAT_EQ(slider->Value(), step.value) << step.at.x << "," << step.at.y;
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"slider 0.250000", "slider 0.750000",
                                               "slider 1.000000", "slider 0.000000"}));
}

TEST_F(Controls, ASliderValueSetOutsideZeroToOneIsClamped) {
    struct Case {
        float set;
        float value;
    };
    for (const Case c : {Case{0.4f, 0.4f}, Case{1.5f, 1.0f}, Case{-0.5f, 0.0f},
                         Case{std::numeric_limits<float>::quiet_NaN(), 0.0f},
                         Case{std::numeric_limits<float>::infinity(), 1.0f}}) {
        slider->SetValue(c.set);
        EXPECT_FLOAT_EQ(slider->Value(), c.value) << c.set;
    }
    // Only changes are heard: 0.4, 1, 0, (0 again), 1.
    EXPECT_EQ(heard, (std::vector<std::string>{"slider 0.400000", "slider 1.000000",
                                               "slider 0.000000", "slider 1.000000"}));
}

TEST_F(Controls, ClicksFlipTheToggleAndPickTheEntryUnderThePointer) {
    ClickAt({100, 50});
    ClickAt({150, 20});             // the third of three entries
    ClickAt({150, 20});             // the same again: no change
    ClickAt({45, 20});              // the first
    PointerFrame({100, 50}, true);  // a press on the toggle released beside it is no click
    PointerFrame({10, 50}, false);
    ClickAt({100, 50});
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_EQ(selector->Index(), 0);
    EXPECT_EQ(heard, (std::vector<std::string>{"box on", "mode 2", "mode 0", "box off"}));
}

TEST_F(Controls, AControlThatIsNotInteractableIgnoresThePointer) {
    ui::CanvasGroup& group = canvas->AddComponent<ui::CanvasGroup>();
    group.interactable = false;
    PointerFrame({75, 80}, true);
    PointerFrame({75, 80}, false);
    ClickAt({100, 50});
    ClickAt({150, 20});
    group.interactable = true;
    selector->interactable = false;
    ClickAt({150, 20});
    EXPECT_EQ(slider->Value(), 0.0f);
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_EQ(selector->Index(), 0);
    EXPECT_TRUE(heard.empty());
}

TEST_F(Controls, ScriptedValuesShowOnTheirGraphicsAndClampTheIndex) {
    GameObject& fill = Element("Fill", {100, 20}, {0, 30});
    slider->fill = &fill.AddComponent<ui::Image>();
    slider->handle = Element("Handle", {8, 20}, {0, 30}).GetComponent<ui::UIRect>();
    toggle->graphic = &Element("Checkmark", {16, 16}, {0, 0}).AddComponent<ui::Image>();
    selector->highlight = Element("Highlight", {1, 1}, {0, -30}).GetComponent<ui::UIRect>();
    slider->SetValue(0.3f);
    toggle->SetIsOn(false);  // already off: nothing to hear
    selector->SetIndex(7);
    RunFrames(1);
    EXPECT_FLOAT_EQ(slider->fill->fillAmount, 0.3f);
    EXPECT_FLOAT_EQ(slider->handle->anchor.x, 0.3f);
    EXPECT_FALSE(toggle->graphic->Enabled());
    EXPECT_EQ(selector->Index(), 2);
    EXPECT_FLOAT_EQ(selector->highlight->anchor.x, 2.5f / 3.0f);
    EXPECT_FLOAT_EQ(selector->highlight->size.x, 40.0f);
    selector->SetIndex(-1);
    EXPECT_EQ(selector->Index(), 0);
    EXPECT_EQ(heard, (std::vector<std::string>{"slider 0.300000", "mode 2", "mode 0"}));
}

TEST_F(Controls, BindingAnEventToAnOperationOfAnotherKindFailsNamingBoth) {
    try {
        slider->onValueChanged.Bind(*controller, "ChangeCameraMode");
        ADD_FAILURE() << "bound";
    } catch (const lumo::Error& error) {
        EXPECT_EQ(std::string(error.what()),
                  "Slider 'TimeOfDaySlider'.onValueChanged(float) cannot call "
                  "DemoControls.ChangeCameraMode(int) on 'Controller': the argument types differ");
    }
    // An operation that takes nothing may hear any event; a fixed argument of its own kind too.
    toggle->onValueChanged.Bind(*controller, "Lock");
    selector->onValueChanged.Bind(*controller, "UpdateFromSlider", 0.5f);
    toggle->SetIsOn(true);
    selector->SetIndex(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"box on", "lock", "mode 1", "slider 0.500000"}));
}

TEST_F(Controls, AListenerChangingTheListenersTakesEffectFromTheNextCall) {
    int calls = 0;
    toggle->onValueChanged.AddListener([&](bool) {
        ++calls;
        toggle->onValueChanged.RemoveAllListeners();
        toggle->onValueChanged.AddListener([&](bool) { calls += 10; });
    });
    toggle->SetIsOn(true);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(heard, std::vector<std::string>{"box on"});  // the bound listener ran before
    toggle->SetIsOn(false);
    EXPECT_EQ(calls, 11);
    EXPECT_EQ(toggle->onValueChanged.ListenerCount(), 1);
}

}  // namespace
