#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/core/Scene.h"
#include "scenes/ControlBuilder.h"

namespace lumo::test {

// Hears the controls of a ControlCanvas through bindings by name, as a scene's controller.
class ControlListener : public Behaviour {
    LUMO_BEHAVIOUR(ControlListener)
public:
    static void Describe(BehaviourType& type) {
        type.Message<&ControlListener::OnSlider>("OnSlider")
            .Message<&ControlListener::OnToggle>("OnToggle")
            .Message<&ControlListener::OnMode>("OnMode");
    }
    void OnSlider(float) { ++heard; }
    void OnToggle(bool) { ++heard; }
    void OnMode(int) { ++heard; }
    int heard = 0;
};

// A canvas of `count` controls in a grid of four columns over a 1920x1080 screen: sliders,
// toggles and mode selectors in turn, each bound to one listener. Frame(i) plays the pointer
// of frame i, 40 frames a round: a drag across the first slider, then a click on the first
// toggle and two on the first selector, so that each of them changes every round.
class ControlCanvas {
public:
    ControlCanvas(Scene& scene, int count) {
        GameObject& canvas = scenes::AddCanvas(scene);
        listener = &scene.CreateObject("Controller").AddComponent<ControlListener>();
        for (int i = 0; i < count; ++i) {
            const scenes::Placement cell{.anchor = {0.0f, 1.0f},
                                         .pivot = {0.0f, 1.0f},
                                         .position = {40.0f + 470.0f * static_cast<float>(i % 4),
                                                      -60.0f - 200.0f * static_cast<float>(i / 4)},
                                         .size = {400, 48}};
            const std::string name = "Control " + std::to_string(i);
            if (i % 3 == 0) {
                ui::Slider& slider = scenes::AddSlider(scene, name, canvas, cell);
                slider.onValueChanged.Bind(*listener, "OnSlider");
                if (!firstSlider) firstSlider = &slider;
            } else if (i % 3 == 1) {
                ui::Toggle& toggle = scenes::AddToggle(
                    scene, name, canvas, {cell.anchor, cell.pivot, cell.position, {48, 48}});
                toggle.onValueChanged.Bind(*listener, "OnToggle");
            } else {
                scenes::AddModeSelector(scene, name, canvas, cell, {"recorded", "free", "tess"}, 24)
                    .onValueChanged.Bind(*listener, "OnMode");
            }
        }
    }

    // Pointer positions are in the 1920x1080 screen's pixels from the bottom left.
    static void Frame(int i) {
        constexpr float ROW = 1080.0f - 84.0f;
        const int phase = i % 40;
        glm::vec2 at{40.0f + 10.0f * static_cast<float>(std::min(phase, 29)), ROW};  // slider 0
        bool down = phase < 30;
        if (phase == 31 || phase == 32) at = {534.0f, ROW};   // toggle 1
        if (phase == 33 || phase == 34) at = {1000.0f, ROW};  // selector 2, its first entry
        if (phase == 35 || phase == 36) at = {1300.0f, ROW};  // and its last
        if (phase > 30 && phase < 37) down = phase % 2 == 1;
        Input::BeginFrame();
        Input::SetMousePosition(at);
        Input::SetMouseButton(0, down);
    }

    ControlListener* listener = nullptr;
    ui::Slider* firstSlider = nullptr;
};

}  // namespace lumo::test
