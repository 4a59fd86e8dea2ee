#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace lumo::ui {

void Slider::SetValue(float newValue) {
    const float clamped = std::isnan(newValue) ? 0.0f : std::clamp(newValue, 0.0f, 1.0f);
    if (clamped == value) return;
    value = clamped;
    Show();
    onValueChanged.Invoke(value);
}

void Slider::Update() {
    const Press press = FollowPointer();
    if (press.dragging && press.rect.width > 0.0f)
        SetValue((press.pointer.position.x - press.rect.x) / press.rect.width);
    Show();  // every frame, so that graphics given later show the value too
}

void Slider::Show() {
    if (fill) fill->fillAmount = value;
    if (handle) handle->anchor.x = value;
}

}  // namespace lumo::ui
