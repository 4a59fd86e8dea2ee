#pragma once
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/ModeSelector.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "scenes/UiBuilder.h"

namespace scenes {

// The demo controls as the scenes draw them, each an element of the parent at its placement:
// a dark track with a blue fill and a white handle; a light box with a blue check mark; a dark
// row of labelled entries with a blue highlight under the selected one; a blue button with a
// white label.
lumo::ui::Slider& AddSlider(lumo::Scene& scene, std::string name, lumo::GameObject& parent,
                            const Placement& placement);
lumo::ui::Toggle& AddToggle(lumo::Scene& scene, std::string name, lumo::GameObject& parent,
                            const Placement& placement);
lumo::ui::ModeSelector& AddModeSelector(lumo::Scene& scene, std::string name,
                                        lumo::GameObject& parent, const Placement& placement,
                                        std::vector<std::string> entries, int fontSize);

lumo::ui::Button& AddButton(lumo::Scene& scene, std::string name, lumo::GameObject& parent,
                            const Placement& placement, std::string label, int fontSize);

}  // namespace scenes
