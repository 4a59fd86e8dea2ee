#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"
#include "engine/ui/UIRect.h"

namespace lumo::ui {

// A value from 0 to 1 along its rect, left to right: pressing the pointer over the slider sets
// the value under it, and dragging moves it on, beyond the ends too (held at 0 and 1), until
// the pointer goes up.
class Slider final : public Selectable {
    LUMO_ENGINE_COMPONENT(Slider)
public:
    Ref<Image> fill;     // filled to the value, when set
    Ref<UIRect> handle;  // anchored at the value across the slider, when set
    UIEvent<float> onValueChanged{*this, "onValueChanged"};

    float Value() const { return value; }
    // Clamped to 0..1 (NaN gives 0); the listeners run when the value changes.
    void SetValue(float newValue);

private:
    void Update();
    void OnDisable() { EndPress(); }
    void Show();

    float value = 0.0f;
};

}  // namespace lumo::ui
