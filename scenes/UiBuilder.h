#pragma once
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/Text.h"

namespace lumo {
class GameObject;
class Scene;
}  // namespace lumo

namespace scenes {

// Small helpers that lay out the screens of the run scenes.
struct Placement {
    glm::vec2 anchor{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 position{0.0f};
    glm::vec2 size{100.0f};
};

lumo::GameObject& AddCamera(lumo::Scene& scene, glm::vec4 background);
// A root object with a canvas covering the screen.
lumo::GameObject& AddCanvas(lumo::Scene& scene);
lumo::GameObject& AddElement(lumo::Scene& scene, std::string name, lumo::GameObject& parent,
                             const Placement& placement);
lumo::ui::Text& AddLabel(lumo::Scene& scene, std::string name, lumo::GameObject& parent,
                         const Placement& placement, std::string text, int fontSize,
                         lumo::ui::TextAnchor alignment);

}  // namespace scenes
