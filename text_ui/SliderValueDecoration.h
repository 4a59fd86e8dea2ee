#pragma once
#include "engine/core/Behaviour.h"

namespace lumo::ui {
class Image;
class Slider;
}  // namespace lumo::ui

// Swaps a slider's marker for an end marker while its value is near either end. The top and
// bottom markers may be one image.
class SliderValueDecoration : public lumo::Behaviour {
    LUMO_BEHAVIOUR(SliderValueDecoration)
public:
    lumo::ui::Slider* sliderMaster = nullptr;
    lumo::ui::Image* normalImage = nullptr;
    lumo::ui::Image* topEdgeImage = nullptr;     // shown below valueBoundaries
    lumo::ui::Image* bottomEdgeImage = nullptr;  // shown above 1 - valueBoundaries
    float valueBoundaries = 0.1f;                // width of each end zone

private:
    void Update();
};
