#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"
#include "engine/ui/UIRect.h"

namespace lumo::ui {

// One of several entries, side by side in equal parts of its rect from the left: a click on
// an entry selects it. The entries' labels are the scene's own graphics below it.
class ModeSelector final : public Selectable {
    LUMO_ENGINE_COMPONENT(ModeSelector)
public:
    std::vector<std::string> entries;
    Ref<UIRect> highlight;  // laid over the selected entry, when set
    UIEvent<int> onValueChanged{*this, "onValueChanged"};

    int Index() const { return index; }
    // Clamped to the entries (0 when there are none); the listeners run when it changes.
    void SetIndex(int newIndex);

private:
    void Update();
    void OnDisable() { EndPress(); }
    void Show(const Rect& rect);

    int index = 0;
};

}  // namespace lumo::ui
