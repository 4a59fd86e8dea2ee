#include "behaviours/UpdateLogoPosition.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIRect.h"

namespace {
constexpr int EDGE_PIXELS = 60;
}

void UpdateLogoPosition::Start() {
    auto* rect = lumo::GameObject::Find("KestrumLogo")->GetComponent<lumo::ui::UIRect>();
    // Whole pixels: an odd screen size puts the pivot half a pixel nearer the middle.
    rect->anchoredPosition = {lumo::Screen::Width() / 2 - EDGE_PIXELS,
                              EDGE_PIXELS - lumo::Screen::Height() / 2};
}
