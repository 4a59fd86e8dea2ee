#pragma once
#include <glm/vec3.hpp>

namespace lumo {

// Scene-wide lighting values that are not a light of their own.
struct RenderSettings {
    static inline glm::vec3 ambientLight{0.2f, 0.2f, 0.2f};
};

}  // namespace lumo
