/*
 * Turns a click's place across the rect into an entry index, tells listeners when it changes, and
 * fits the highlight over that entry.
 */
#include "engine/ui/ModeSelector.h"

#include <algorithm>
#include <cmath>

namespace lumo::ui {

void ModeSelector::SetIndex(int newIndex) {
    // The inner max keeps the bounds valid with no entries: the index is then 0.
    const int clamped = std::clamp(newIndex, 0, std::max(0, static_cast<int>(entries.size()) - 1));
    if (clamped == index) return;
    index = clamped;
    onValueChanged.Invoke(index);
}

void ModeSelector::Update() {
    const Press press = FollowPointer();
    if (press.clicked && !entries.empty()) {
        // With three entries, 250 across a width of 300 gives 2.5, so entry 2; the right edge
        // gives 3, which SetIndex clamps.
        const float across = (press.pointer.position.x - press.rect.x) / press.rect.width;
        SetIndex(static_cast<int>(std::floor(across * static_cast<float>(entries.size()))));
    }
    // Every frame: the rect the highlight is sized to may change with the screen.
    Show(UIRect::RectOf(GetGameObject()));
}

void ModeSelector::Show(const Rect& rect) {
    if (!highlight || entries.empty()) return;
    const float count = static_cast<float>(entries.size());
    // The middle of the entry's share: index 1 of 4 gives 0.375.
    highlight->anchor = {(static_cast<float>(index) + 0.5f) / count, 0.5f};
    highlight->pivot = {0.5f, 0.5f};
    highlight->anchoredPosition = {0.0f, 0.0f};
    highlight->size = {rect.width / count, rect.height};
}

}  // namespace lumo::ui
