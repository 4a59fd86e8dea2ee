#pragma once
#include <glm/vec2.hpp>

namespace lumo::ui {

// A screen rectangle in pixels, origin at the bottom-left corner, y up: the convention of
// Input::MousePosition, so hit tests need no conversion.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    float Right() const { return x + width; }
    float Top() const { return y + height; }
    glm::vec2 Min() const { return {x, y}; }
    glm::vec2 Size() const { return {width, height}; }
    // Edges are inclusive at the bottom-left and exclusive at the top-right, so rectangles that
    // touch never both claim a point.
    bool Contains(glm::vec2 point) const {
        return point.x >= x && point.x < Right() && point.y >= y && point.y < Top();
    }

    bool operator==(const Rect&) const = default;
};

}  // namespace lumo::ui
