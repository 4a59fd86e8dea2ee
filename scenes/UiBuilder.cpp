/*
 * Creates the objects that screens are made of: a camera, a canvas, and elements laid out on it.
 * AddLabel builds on AddElement, which hangs a new object under a parent and copies the placement
 * into its rectangle. The helpers return references to what they made, so callers can go on to set
 * colours or add components.
 */
#include "scenes/UiBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRect.h"

namespace scenes {

lumo::GameObject& AddCamera(lumo::Scene& scene, glm::vec4 background) {
    lumo::GameObject& camera = scene.CreateObject("Main Camera");
    camera.SetTag(lumo::Camera::MAIN_CAMERA_TAG);
    camera.AddComponent<lumo::Camera>().backgroundColor = background;
    return camera;
}

lumo::GameObject& AddCanvas(lumo::Scene& scene) {
    lumo::GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<lumo::ui::Canvas>();
    return canvas;
}

// The parent needs to exist first, so screens are built from the canvas down.
lumo::GameObject& AddElement(lumo::Scene& scene, std::string name, lumo::GameObject& parent,
                             const Placement& placement) {
    lumo::GameObject& element = scene.CreateObject(std::move(name));
    element.GetTransform().SetParent(&parent.GetTransform(), false);
    auto& rect = element.AddComponent<lumo::ui::UIRect>();
    rect.anchor = placement.anchor;
    rect.pivot = placement.pivot;
    rect.anchoredPosition = placement.position;
    rect.size = placement.size;
    return element;
}

// Returns the text component, not its object, so a caller can chain a colour onto the call.
lumo::ui::Text& AddLabel(lumo::Scene& scene, std::string name, lumo::GameObject& parent,
                         const Placement& placement, std::string text, int fontSize,
                         lumo::ui::TextAnchor alignment) {
    auto& label =
        AddElement(scene, std::move(name), parent, placement).AddComponent<lumo::ui::Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.alignment = alignment;
    return label;
}

}  // namespace scenes
