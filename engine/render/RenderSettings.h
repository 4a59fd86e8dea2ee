#pragma once
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace lumo {

enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

// Scene-wide lighting values that are not a light of their own.
struct RenderSettings {
    static inline glm::vec3 ambientLight{0.2f, 0.2f, 0.2f};

    // Distance fog by view depth, applied by the Standard shader.
    static inline bool fog = false;
    static inline glm::vec4 fogColor{0.5f, 0.5f, 0.5f, 1.0f};  // linear
    static inline FogMode fogMode = FogMode::ExponentialSquared;
    static inline float fogStartDistance = 0.0f;  // linear
    static inline float fogEndDistance = 300.0f;  // linear
    static inline float fogDensity = 0.01f;       // exponential modes
};

}  // namespace lumo
