#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/EnabledInstances.h"
#include "engine/gfx/Frustum.h"
#include "engine/gfx/RenderTargetRef.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Skybox.h"

namespace lumo {

class DrawList;
class ShadowMaps;
struct PassSelection;
namespace gfx {
class RenderTarget;
class Shader;
class Texture;
}  // namespace gfx

// The engine's rendering-path values; this renderer has the forward path only.
enum class RenderingPath {
    UsePlayerSettings = -1,
    VertexLit = 0,
    Forward = 1,
    DeferredLighting = 2,
    DeferredShading = 3,
};

// Skybox clears colour and depth, then draws the camera's sky behind everything.
enum class CameraClearFlags { SolidColor, Depth, Nothing, Skybox };

// The faces of a cube map, in GL's order (GL_TEXTURE_CUBE_MAP_POSITIVE_X + face).
enum class CubemapFace { PositiveX, NegativeX, PositiveY, NegativeY, PositiveZ, NegativeZ };

// The camera rotation that renders one face of a cube map: forward along the face's axis, up +y
// for the side faces, -z for +Y and +z for -Y. GL lays out a face with its t axis running down
// the picture such a camera sees (face +Z: s along +x, t along -y), so a face must be rendered
// through CubemapFaceProjection, which flips the picture upside down. The flip mirrors the
// winding on screen, so face culling must swap front and back while a face renders.
glm::quat CubemapFaceRotation(CubemapFace face);
// 90 degrees square, y flipped for the cube face layout above.
glm::mat4 CubemapFaceProjection(float nearClip, float farClip);

// A perspective view from its object, looking along the object's forward (+z) direction. View
// space is the object's own left-handed space without its scale; the projection maps it to GL
// clip space (x right, y up, depth -1 at the near plane to 1 at the far one).
class Camera : public Behaviour {
    LUMO_ENGINE_COMPONENT(Camera)
public:
    static constexpr const char* MAIN_CAMERA_TAG = "MainCamera";

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;  // cameras render in increasing depth
    // The layers (bit n: GameObject layer n) whose renderers it draws.
    std::uint32_t cullingMask = ~0u;
    // Off: no shadow maps are made for its view, and what it draws is unshadowed (a camera that
    // only samples an unlit sky).
    bool renderShadows = true;
    // The part of the target it draws into: x, y, width, height as shares of the target's size,
    // from the bottom left. Clears, the sky and image effects keep to it; nothing is drawn when
    // it covers no whole pixel.
    glm::vec4 rect{0.0f, 0.0f, 1.0f, 1.0f};
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    gfx::RenderTargetRef targetTexture;  // null: the screen; not owned, throws once destroyed
    RenderingPath renderingPath = RenderingPath::UsePlayerSettings;
    // With image effects, how their HDR picture is mapped into the target.
    ToneMapper toneMapper = ToneMapper::ACES;
    float exposure = 1.0f;
    SkySettings sky;  // what the Skybox clear draws

    // Draws the visible renderers now into the target (or the screen). The frame loop calls the
    // camera hooks around its own renders; an on-demand Render calls none. With image effects
    // on the camera's object (ImageEffectStack), it draws into an HDR target, runs them and
    // tone maps into the target. The shadow maps of the lights that cast them are drawn first
    // (ShadowMaps).
    // Afterwards the camera's target (targetTexture, or the screen) is bound, with effects too,
    // its viewport on PixelRect, its depth the scene's (tone mapping writes it) and this
    // camera's view published: what a post-render hook draws (gfx::Immediate) lands in this
    // camera's part of the picture and tests against the scene, in the frame loop and after an
    // on-demand Render whose caller runs the post-render hooks (Engine::InvokeCameraHooks).
    void Render();
    // Renders with `shader` in place of every material's; with a tag, only the renderers whose
    // own pass has a value of that tag the shader also has a pass for (see PassSelection).
    void RenderWithShader(std::shared_ptr<gfx::Shader> shader, std::string_view replacementTag);
    // Renders the given pass selection (the shadow casters, say) with this camera's view.
    void RenderPasses(const PassSelection& selection);
    // Renders the view from this camera's position into the faces of a colour cube texture
    // whose bit (1 << CubemapFace) is set, through CubemapFaceRotation and
    // CubemapFaceProjection with this camera's clip planes, clear flags and sky; with a shader,
    // as RenderWithShader does. A mipmapped cube gets its chain rebuilt. False when `cube` is
    // not a renderable cube.
    bool RenderToCubemap(gfx::Texture& cube, int faceMask = 0x3f,
                         std::shared_ptr<gfx::Shader> replacement = nullptr,
                         std::string_view replacementTag = {});

    // rect in pixels of the target (x, y, width, height), rounded and kept inside it; all of
    // it while RenderToCubemap renders a face.
    glm::ivec4 PixelRect() const;
    // Of PixelRect.
    float Aspect() const;
    glm::mat4 ProjectionMatrix() const;
    glm::mat4 WorldToCameraMatrix() const;
    gfx::Frustum CalculateFrustum() const;
    // The path this camera really renders with.
    RenderingPath ActualRenderingPath() const { return RenderingPath::Forward; }

    // The first enabled camera tagged MainCamera.
    static Camera* Main();
    // Enabled cameras on active objects, in the order they were enabled.
    static const std::vector<Camera*>& AllEnabled() { return EnabledInstances<Camera>::All(); }

    Camera();
    ~Camera() override;

private:
    void OnEnable() { EnabledInstances<Camera>::Add(this); }
    void OnDisable() { EnabledInstances<Camera>::Remove(this); }

    // Draws the sky of a Skybox clear into the view begun last.
    void DrawSky();
    // Framebuffers on the faces of the cube rendered last, kept for the next render.
    gfx::RenderTarget& CubeFace(gfx::Texture& cube, int face);

    std::unique_ptr<DrawList> drawList;         // kept, so that views reuse its storage
    std::unique_ptr<ShadowMaps> shadowMaps;     // kept with their targets
    std::unique_ptr<ImageEffectStack> effects;  // made when effects first appear
    std::unique_ptr<Skybox> skybox;
    // While a cube face renders: its projection and rotation in place of the camera's own.
    const glm::mat4* faceProjection = nullptr;
    const glm::quat* faceRotation = nullptr;
    std::array<std::unique_ptr<gfx::RenderTarget>, 6> cubeFaces;
};

}  // namespace lumo
