// The scene the draw benchmarks share: objects, view and light, so that the engine and the
// hand-written GLES loop do the same visible work.
#pragma once
#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace bench {

inline constexpr int TARGET_WIDTH = 1920;
inline constexpr int TARGET_HEIGHT = 1080;
inline constexpr int DRAW_COUNT = 2000;

// The camera sits at the origin looking along +z, as an unturned engine camera does.
inline constexpr float FIELD_OF_VIEW = 60.0f;
inline constexpr float NEAR_CLIP = 0.3f;
inline constexpr float FAR_CLIP = 1000.0f;
inline constexpr glm::vec4 BACKGROUND{0.19f, 0.30f, 0.47f, 1.0f};

// The sun's Euler angles (engine order: z, then x, then y), colour and the ambient light.
inline constexpr glm::vec3 SUN_EULER{40.0f, -30.0f, 0.0f};
inline constexpr glm::vec3 SUN_COLOR{1.0f, 0.95f, 0.9f};
inline constexpr float SUN_INTENSITY = 1.0f;
inline constexpr glm::vec3 AMBIENT{0.2f, 0.2f, 0.2f};

struct DrawObject {
    glm::vec3 position;
    glm::quat rotation;
    float scale;
    glm::vec4 color;  // linear
};

// The engine's Euler order: R = Ry * Rx * Rz.
inline glm::quat FromEuler(glm::vec3 degrees) {
    const glm::vec3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

inline float Aspect() { return float(TARGET_WIDTH) / float(TARGET_HEIGHT); }

inline glm::mat4 Projection() {
    return glm::perspectiveLH_NO(glm::radians(FIELD_OF_VIEW), Aspect(), NEAR_CLIP, FAR_CLIP);
}

inline glm::mat4 ModelMatrix(const DrawObject& object) {
    return glm::translate(glm::mat4(1.0f), object.position) * glm::mat4_cast(object.rotation) *
           glm::scale(glm::mat4(1.0f), glm::vec3(object.scale));
}

// A grid of the screen's proportions that fills most of the view at one depth, each object
// turned a little differently so that its faces catch the light, each with its own colour.
inline std::vector<DrawObject> DrawLayout(int count) {
    const int columns = static_cast<int>(std::ceil(std::sqrt(count * Aspect())));
    const int rows = (count + columns - 1) / columns;
    constexpr float DEPTH = 40.0f;
    const float halfHeight = DEPTH * std::tan(glm::radians(FIELD_OF_VIEW) * 0.5f) * 0.9f;
    const float spacing = 2.0f * halfHeight / static_cast<float>(rows);
    std::vector<DrawObject> objects;
    objects.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const int column = i % columns;
        const int row = i / columns;
        const glm::vec3 position((static_cast<float>(column) - 0.5f * (columns - 1)) * spacing,
                                 (static_cast<float>(row) - 0.5f * (rows - 1)) * spacing, DEPTH);
        const glm::vec3 euler(static_cast<float>(i * 37 % 90), static_cast<float>(i * 53 % 360),
                              0.0f);
        const float hue = static_cast<float>(i) / static_cast<float>(count);
        const glm::vec4 color(0.5f + 0.5f * std::cos(6.2832f * hue),
                              0.5f + 0.5f * std::cos(6.2832f * (hue - 0.333f)),
                              0.5f + 0.5f * std::cos(6.2832f * (hue - 0.667f)), 1.0f);
        objects.push_back({position, FromEuler(euler), 0.6f * spacing, color});
    }
    return objects;
}

}  // namespace bench
