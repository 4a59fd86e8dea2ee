#pragma once
#include <memory>

#include <glm/vec4.hpp>

#include "engine/gfx/Handle.h"

namespace lumo {

namespace gfx {
class Material;
class Mesh;
}  // namespace gfx

// What a camera's Skybox clear draws: the cube texture when there is one, else a gradient from
// the ground through the horizon to the zenith (linear in the sine of the elevation).
struct SkySettings {
    gfx::TextureHandle cubemap;  // not owned; null or destroyed: the gradient
    glm::vec4 tint{1.0f};
    float exposure = 1.0f;
    glm::vec4 zenithColor{0.22f, 0.42f, 0.75f, 1.0f};
    glm::vec4 horizonColor{0.75f, 0.82f, 0.90f, 1.0f};
    glm::vec4 groundColor{0.30f, 0.28f, 0.25f, 1.0f};
};

// Draws a sky into the view begun last, at the far plane with depth writes off: drawn before
// the scene, everything nearer covers it. Keeps its mesh and materials.
class Skybox {
public:
    Skybox();
    ~Skybox();
    void Draw(const SkySettings& sky);

private:
    std::unique_ptr<gfx::Mesh> mesh;
    std::unique_ptr<gfx::Material> cubeMaterial;
    std::unique_ptr<gfx::Material> gradientMaterial;
};

}  // namespace lumo
