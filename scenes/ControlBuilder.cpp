/*
 * Builds each control from coloured rectangles. A control starts as one background image, and its
 * component goes on that image's own object, with the moving or lettered parts as child images and
 * labels below it. The functions fill in the component's pointers to those parts and return the
 * component, so the caller can still set values and bind events. Nothing is bound here.
 */
#include "scenes/ControlBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace scenes {
namespace {

constexpr glm::vec4 TRACK_COLOR{0.16f, 0.17f, 0.21f, 1.0f};
constexpr glm::vec4 ACCENT_COLOR{0.18f, 0.45f, 0.85f, 1.0f};
constexpr glm::vec4 BOX_COLOR{0.85f, 0.87f, 0.9f, 1.0f};
constexpr glm::vec4 LABEL_COLOR{0.95f, 0.96f, 1.0f, 1.0f};

lumo::ui::Image& AddImage(lumo::Scene& scene, std::string name, lumo::GameObject& parent,
                          const Placement& placement, glm::vec4 color) {
    auto& image =
        AddElement(scene, std::move(name), parent, placement).AddComponent<lumo::ui::Image>();
    image.color = color;
    return image;
}

}  // namespace

lumo::ui::Slider& AddSlider(lumo::Scene& scene, std::string name, lumo::GameObject& parent,
                            const Placement& placement) {
    lumo::GameObject& track =
        AddImage(scene, std::move(name), parent, placement, TRACK_COLOR).GetGameObject();
    auto& slider = track.AddComponent<lumo::ui::Slider>();
    slider.fill = &AddImage(scene, "Fill", track, {.size = placement.size}, ACCENT_COLOR);
    slider.fill->imageType = lumo::ui::ImageType::Filled;
    // The handle takes its size from the track's height alone: narrower than the track is high,
    // and standing out above and below it. A track 14 high gets a handle of 8.4 by 19.6.
    const glm::vec2 handleSize{placement.size.y * 0.6f, placement.size.y * 1.4f};
    slider.handle = AddImage(scene, "Handle", track, {.size = handleSize}, LABEL_COLOR)
                        .GetGameObject()
                        .GetComponent<lumo::ui::UIRect>();
    return slider;
}

lumo::ui::Toggle& AddToggle(lumo::Scene& scene, std::string name, lumo::GameObject& parent,
                            const Placement& placement) {
    lumo::GameObject& box =
        AddImage(scene, std::move(name), parent, placement, BOX_COLOR).GetGameObject();
    auto& toggle = box.AddComponent<lumo::ui::Toggle>();
    // The mark covers 60% of the box each way, so a 30 by 30 box shows a mark of 18 by 18 with a
    // rim round it.
    toggle.graphic =
        &AddImage(scene, "Checkmark", box, {.size = placement.size * 0.6f}, ACCENT_COLOR);
    return toggle;
}

lumo::ui::ModeSelector& AddModeSelector(lumo::Scene& scene, std::string name,
                                        lumo::GameObject& parent, const Placement& placement,
                                        std::vector<std::string> entries, int fontSize) {
    lumo::GameObject& row =
        AddImage(scene, std::move(name), parent, placement, TRACK_COLOR).GetGameObject();
    auto& selector = row.AddComponent<lumo::ui::ModeSelector>();
    // Before the labels, so that they draw over it.
    selector.highlight = AddImage(scene, "Highlight", row, {}, ACCENT_COLOR)
                             .GetGameObject()
                             .GetComponent<lumo::ui::UIRect>();
    // A float, so that the divisions below keep their fractions. With no entries the loop never
    // runs, and nothing is divided by zero.
    const float count = static_cast<float>(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Equal cells, each anchored at its own middle as a fraction of the row. Three entries in
        // a row 216 wide sit at 1/6, 1/2 and 5/6, each 72 wide.
        const Placement cell{.anchor = {(static_cast<float>(i) + 0.5f) / count, 0.5f},
                             .size = {placement.size.x / count, placement.size.y}};
        AddLabel(scene, "Label " + std::to_string(i), row, cell, entries[i], fontSize,
                 lumo::ui::TextAnchor::MiddleCenter)
            .color = LABEL_COLOR;
    }
    // Moved only now, because the loop above still reads the strings and their count.
    selector.entries = std::move(entries);
    return selector;
}

lumo::ui::Button& AddButton(lumo::Scene& scene, std::string name, lumo::GameObject& parent,
                            const Placement& placement, std::string label, int fontSize) {
    lumo::GameObject& button =
        AddImage(scene, std::move(name), parent, placement, ACCENT_COLOR).GetGameObject();
    // The label is as large as the button, so centring it in its own box centres it on the button.
    AddLabel(scene, "Label", button, {.size = placement.size}, std::move(label), fontSize,
             lumo::ui::TextAnchor::MiddleCenter)
        .color = LABEL_COLOR;
    return button.AddComponent<lumo::ui::Button>();
}

}  // namespace scenes
