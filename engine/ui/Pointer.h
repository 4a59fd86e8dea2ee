#pragma once
#include <glm/vec2.hpp>

namespace lumo::ui {

// The pointer as the controls see it this frame: the primary mouse button and where it is, in
// screen pixels from the bottom left. A touch screen's first finger arrives as that button
// (SDL turns it into mouse events), so a finger clicks and drags what a mouse does.
struct Pointer {
    glm::vec2 position{0.0f};
    bool pressed = false;  // went down this frame
    bool held = false;
    bool released = false;  // went up this frame

    // The one place the controls read input.
    static Pointer Current();
};

}  // namespace lumo::ui
