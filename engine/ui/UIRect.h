#pragma once
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace lumo::ui {

// The whole screen (Screen::Width by Screen::Height): the rect of the UI's root.
Rect FullScreenRect();

// Where a UI element sits inside its parent's rect. The parent rect is that of the nearest
// ancestor object with a UIRect, else the screen. The transform's position, rotation and scale
// play no part in UI layout.
class UIRect final : public Component {
public:
    UIRect() = default;

    glm::vec2 anchor{0.5f};            // point of the parent rect, 0..1 from its bottom-left
    glm::vec2 pivot{0.5f};             // point of this rect placed at the anchor, 0..1
    glm::vec2 anchoredPosition{0.0f};  // pixels from the anchor to the pivot, y up
    glm::vec2 size{100.0f};            // pixels

    // This rect inside the given parent rect.
    Rect Resolve(const Rect& parent) const;
    // This element's rect on the screen (bottom-left origin).
    Rect ScreenRect() const;

    // The rect an object lays its graphics out in: its UIRect's, or for an object without one,
    // its parent's (the screen at the root).
    static Rect RectOf(const GameObject& object);
};

}  // namespace lumo::ui
