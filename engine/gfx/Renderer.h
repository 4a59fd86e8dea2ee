#pragma once
#include <cstdint>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace lumo::gfx {

class Material;
class Mesh;
class RenderTarget;
class Texture;

enum class ClearFlags : std::uint8_t { None = 0, Color = 1, Depth = 2, ColorAndDepth = 3 };

// One directional light and the ambient colour, per view.
struct LightState {
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // the way the light travels: an unturned light's forward
    glm::vec3 color{1.0f};
    float intensity = 0.0f;
    glm::vec3 ambient{0.0f};
};

struct ViewDesc {
    RenderTarget* target = nullptr;  // null: the screen
    glm::ivec4 viewport{0};          // x, y, width, height in pixels; zero size: the whole target
    ClearFlags clear = ClearFlags::None;
    glm::vec4 clearColor{0.0f};
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    LightState light;
};

// Draw submission. Shaders see the view through the LumoView uniform block
// (assets/shaders/include/Lumo.glsl) and the object through lumo_ObjectToWorld and
// lumo_NormalMatrix.
class Renderer {
public:
    // Binds the target, sets the viewport, clears, and publishes the view's matrices and light.
    static void BeginView(const ViewDesc& view);
    // Draws the mesh as its topology says; indexed when it has indices.
    static void Draw(const Mesh& mesh, Material& material, int pass, const glm::mat4& model);
    // The same, `instances` times; the mesh's instance streams give each its values.
    static void DrawInstanced(const Mesh& mesh, Material& material, int pass,
                              const glm::mat4& model, int instances);
    // Draws source over the whole destination (null: the screen) through a full-screen triangle;
    // the pass sees it as _MainTex. Without a material, a plain copy.
    static void Blit(const Texture& source, RenderTarget* destination,
                     Material* material = nullptr, int pass = 0);
    // Draws the texture into a pixel rectangle (x, y, width, height; origin top-left) of the
    // current viewport. The material's pass 0 sees it as _MainTex and the rectangle as _Rect.
    static void DrawTexture(const glm::vec4& pixelRect, const Texture& texture,
                            Material* material = nullptr);
};

}  // namespace lumo::gfx
