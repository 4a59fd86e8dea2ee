#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace lumo::gfx {

namespace detail {
class Driver;
struct ObjectBinding;
}
class Buffer;
class Material;
class Mesh;
class RenderTarget;
class Texture;

enum class ClearFlags : std::uint8_t { None = 0, Color = 1, Depth = 2, ColorAndDepth = 3 };

// One directional light and the ambient colour, per view: what the simple Lit shader reads.
struct LightState {
    glm::vec3 direction{0.0f, 0.0f,
                        1.0f};  // the way the light travels: an unturned light's forward
    glm::vec3 color{1.0f};
    float intensity = 0.0f;
    glm::vec3 ambient{0.0f};
};

enum class LightKind : std::uint8_t { Directional, Point, Spot };

// One light of a view, in world space.
struct ViewLight {
    LightKind kind = LightKind::Directional;
    glm::vec3 position{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // the way the light travels
    glm::vec3 color{1.0f};                  // linear, not yet times intensity
    float intensity = 1.0f;
    float range = 10.0f;      // point and spot: no light at or past it
    float spotAngle = 30.0f;  // spot: the whole cone, degrees
};

// The lights a view publishes (lumo_Lights in include/Lumo.glsl), most important first. Each
// object drawn in the view gets up to `perObject` of them: directional ones first, then by
// intensity over distance from the object.
struct ViewLights {
    static constexpr int MAX = 8;
    std::array<ViewLight, MAX> lights{};
    int count = 0;
    int perObject = MAX;
};

enum class FogMode : std::uint8_t { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

// Distance fog, by view depth.
struct FogState {
    bool enabled = false;
    FogMode mode = FogMode::ExponentialSquared;
    glm::vec4 color{0.5f, 0.5f, 0.5f, 1.0f};
    float start = 0.0f;     // linear
    float end = 300.0f;     // linear
    float density = 0.01f;  // exponential modes
};

inline constexpr int MAX_CASCADES = 4;

// A light whose shadow map or cookie the view's receivers read (include/Lighting.glsl).
struct LightProjection {
    int light = -1;  // its index in ViewLights; -1: no such light in this view
    // A depth texture read with comparison: a 2D array of cascades for a directional light, a
    // 2D map for a spot light. Null: unshadowed.
    const Texture* shadowMap = nullptr;
    // World space to map coordinates (xy, and depth in z): a directional light's cascade i
    // covers view depths up to cascadeEnds[i]; a spot light has one perspective map.
    std::array<glm::mat4, MAX_CASCADES> worldToShadow{};
    glm::vec4 cascadeEnds{0.0f};
    int cascadeCount = 0;
    // World size of a map texel: per cascade, or for a spot map at unit distance from the light.
    glm::vec4 texelSizes{0.0f};
    float strength = 1.0f;    // 0: no darkening, 1: black in full shadow
    float bias = 0.0f;        // texels towards the light
    float normalBias = 0.0f;  // texels along the surface normal
    bool soft = false;        // a wider filter than one compared tap
    // Multiplies the light: xy of worldToCookie (divided by w) index it.
    const Texture* cookie = nullptr;
    glm::mat4 worldToCookie{1.0f};
};

// The view's main directional light and one spot light with shadows or cookies.
struct ViewProjections {
    LightProjection directional;
    LightProjection spot;
};

struct ViewDesc {
    RenderTarget* target = nullptr;  // null: the screen
    glm::ivec4 viewport{0};          // x, y, width, height in pixels; zero size: the whole target
    ClearFlags clear = ClearFlags::None;
    glm::vec4 clearColor{0.0f};
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    LightState light{};
    ViewLights lights{};
    FogState fog{};
    ViewProjections projections{};
};

// The per-object data of many draws, gathered on the CPU and uploaded in one go; each draw of a
// run reads its objects as per-instance attributes, so runs drawn one after another change no
// GL state. Shaders see an object as lumo_ObjectToWorld, lumo_NormalMatrix and lumo_ObjectColor
// (assets/shaders/include/Lumo.glsl), with the lights Append picks for it from the view begun
// last. Meant to be kept and refilled: it allocates only to grow.
class ObjectStream {
public:
    void Clear();
    // Starts a run and returns its index; Append adds to the newest run.
    int BeginRun();
    // A run of one object that every instance of its draw reads, drawn `instances` times (the
    // instances tell themselves apart by the mesh's instance streams).
    int BeginSharedRun(int instances);
    void Append(const glm::mat4& objectToWorld, const glm::vec4& color);
    int RunSize(int run) const { return runs[run].count; }
    // Copies every run to the GPU. Runs drawn afterwards read this upload.
    void Upload();

private:
    friend class Renderer;
    // step 0: every instance of the draw reads the run's first object.
    int BeginRun(int step, int instances);
    struct Run {
        std::size_t offset;  // bytes into the stream
        int count;
        int step;
        int instances;  // of a shared run (step 0)
    };
    std::vector<std::byte> bytes;
    std::vector<Run> runs;
    std::size_t uploadedAt = 0;  // the stream's place in the renderer's object ring
};

// Draw submission. Shaders see the view through the LumoView uniform block and each object
// through per-instance attributes (assets/shaders/include/Lumo.glsl).
class Renderer {
public:
    // Binds the target, sets the viewport, clears, and publishes the view's matrices, lights,
    // shadow maps, cookies and fog.
    static void BeginView(const ViewDesc& view);
    // Draws the whole mesh as its topology says; indexed when it has indices.
    static void Draw(const Mesh& mesh, Material& material, int pass, const glm::mat4& model);
    // The same, `instances` times at one place; the mesh's instance streams give each its
    // values.
    static void DrawInstanced(const Mesh& mesh, Material& material, int pass,
                              const glm::mat4& model, int instances);
    // Draws whose counts the GPU reads from `commands` (an indirect buffer) at `offset`: one
    // DrawElementsIndirectCommand for an indexed mesh, one DrawArraysIndirectCommand else. Every
    // instance is at `model`.
    static void DrawIndirect(const Mesh& mesh, Material& material, int pass, const glm::mat4& model,
                             const Buffer& commands, std::size_t offset);
    // One instance of the mesh's submesh per object of an uploaded run. The pass reflects
    // `reflection` (a cube, lumo_ReflectionCube in include/Reflection.glsl); without one it
    // keeps the ambient colour, as do the other draws.
    static void DrawRun(const Mesh& mesh, int submesh, Material& material, int pass,
                        const ObjectStream& stream, int run, const Texture* reflection = nullptr);
    // Draws source over the whole destination (null: the screen) through a full-screen triangle;
    // the pass sees it as _MainTex. Without a material, a plain copy. With a viewport (pixels of
    // the destination, x, y, width, height), the source is stretched over that instead; it may
    // reach past the destination's edges, to copy a part of the source.
    static void Blit(const Texture& source, RenderTarget* destination, Material* material = nullptr,
                     int pass = 0, const glm::ivec4& viewport = glm::ivec4(0));
    // Draws the texture into a pixel rectangle (x, y, width, height; origin top-left) of the
    // current viewport. The material's pass 0 sees it as _MainTex and the rectangle as _Rect.
    static void DrawTexture(const glm::vec4& pixelRect, const Texture& texture,
                            Material* material = nullptr);

    // The matrices of the view begun last, and new ones for the draws that follow; its lights,
    // fog and screen size stay. Immediate-mode drawing (gfx::Immediate) works through these.
    static const glm::mat4& ViewMatrix();
    static const glm::mat4& ProjectionMatrix();
    static void SetViewMatrices(const glm::mat4& view, const glm::mat4& projection);
    // One quad through the corners in order (a fan from the first), in world space, with the
    // material's pass into the target and viewport bound now.
    static void DrawQuad(const std::array<glm::vec3, 4>& corners, Material& material, int pass);

private:
    // Draws `count` indices (or vertices) of the mesh from `first`; the instances read objects
    // from `baseInstance` on.
    static void Submit(detail::Driver& driver, const Mesh& mesh, std::uint32_t first,
                       std::uint32_t count, Material& material, int pass, int instances,
                       unsigned baseInstance);
    static void BindSharedObject(detail::Driver& driver, unsigned vertexArray,
                                 detail::ObjectBinding& bound, Material& material, int pass,
                                 const glm::mat4& model);
    static unsigned UseObjects(detail::Driver& driver, unsigned vertexArray,
                               detail::ObjectBinding& bound, std::size_t offset, int step);
};

}  // namespace lumo::gfx
