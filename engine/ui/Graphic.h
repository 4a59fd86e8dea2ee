#pragma once
#include <glm/vec4.hpp>

#include "engine/core/Behaviour.h"
#include "engine/ui/Rect.h"

namespace lumo::ui {

class UIRenderer;

// A UI element that draws: canvases draw every enabled graphic of their hierarchy into its
// object's rect.
class Graphic : public Behaviour {
public:
    glm::vec4 color{1.0f};

protected:
    Graphic() = default;
    // The colour to draw with: the colour times its control's tint, its alpha times the alpha of
    // the canvas groups above.
    glm::vec4 DrawColor(float groupAlpha) const;

private:
    friend class UIRenderer;
    friend class Selectable;
    virtual void Draw(UIRenderer& renderer, const Rect& rect, float groupAlpha) = 0;

    glm::vec4 tint{1.0f};
};

}  // namespace lumo::ui
