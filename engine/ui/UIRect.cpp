/*
 * Computes screen rectangles for UI objects by resolving each one inside its parent's, starting
 * from the full screen.
 */
#include "engine/ui/UIRect.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"

namespace lumo::ui {

Rect FullScreenRect() {
    return {0.0f, 0.0f, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

Rect UIRect::Resolve(const Rect& parent) const {
    // With the default anchor and pivot, a 100 by 100 element in an 800 by 600 parent at the
    // origin has its pivot at (400, 300) and its corner at (350, 250).
    const glm::vec2 pivotAt = parent.Min() + anchor * parent.Size() + anchoredPosition;
    const glm::vec2 min = pivotAt - pivot * size;
    return {min.x, min.y, size.x, size.y};
}

Rect UIRect::ScreenRect() const { return RectOf(GetGameObject()); }

Rect UIRect::RectOf(const GameObject& object) {
    const Transform* parent = object.GetTransform().Parent();
    const Rect parentRect = parent ? RectOf(parent->GetGameObject()) : FullScreenRect();
    const UIRect* own = object.GetComponent<UIRect>();
    return own ? own->Resolve(parentRect) : parentRect;
}

}  // namespace lumo::ui
