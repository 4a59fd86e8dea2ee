/*
 * Keeps the list of enabled canvases: enabling one appends it and disabling erases it.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

namespace lumo::ui {

std::vector<Canvas*>& Canvas::Registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

void Canvas::OnEnable() { Registry().push_back(this); }

void Canvas::OnDisable() { std::erase(Registry(), this); }

}  // namespace lumo::ui
