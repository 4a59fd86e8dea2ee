#pragma once
#include <array>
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

namespace lumo {

class DrawList;
struct PassSelection;
namespace gfx {
class Shader;
}

// The engine's rendering-path values; this renderer has the forward path only.
enum class RenderingPath {
    UsePlayerSettings = -1,
    VertexLit = 0,
    Forward = 1,
    DeferredLighting = 2,
    DeferredShading = 3,
};

enum class CameraClearFlags { SolidColor, Depth, Nothing };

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
    LUMO_BEHAVIOUR(Camera)
public:
    static constexpr const char* MAIN_CAMERA_TAG = "MainCamera";

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;  // cameras render in increasing depth
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    gfx::RenderTargetRef targetTexture;  // null: the screen; not owned, throws once destroyed
    RenderingPath renderingPath = RenderingPath::UsePlayerSettings;

    // Draws the visible renderers now into the target (or the screen). The frame loop calls the
    // camera hooks around its own renders; an on-demand Render calls none.
    void Render();
    // Renders with `shader` in place of every material's; with a tag, only the renderers whose
    // own pass has a value of that tag the shader also has a pass for (see PassSelection).
    void RenderWithShader(std::shared_ptr<gfx::Shader> shader, std::string_view replacementTag);
    // Renders the given pass selection (the shadow casters, say) with this camera's view.
    void RenderPasses(const PassSelection& selection);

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

    std::unique_ptr<DrawList> drawList;  // kept, so that views reuse its storage
};

}  // namespace lumo
