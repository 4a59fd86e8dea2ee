/*
 * Renders the scene from an object's pose into a texture or the screen. Each render goes through
 * RenderPasses: it derives the pixel rect and matrices, gathers lights, draws shadow maps, then
 * clears, draws the sky and has the draw list cull, select and submit, with image effects last.
 * RenderToCubemap reuses that path by temporarily swapping the target, projection and rotation,
 * which PixelRect, ProjectionMatrix and WorldToCameraMatrix pick up.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include <glm/common.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/gfx/DeviceInfo.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Texture.h"
#include "engine/gfx/TextureFormat.h"
#include "engine/gfx/Winding.h"
#include "engine/render/DrawList.h"
#include "engine/render/Light.h"
#include "engine/render/LightSet.h"
#include "engine/render/RenderPassObserver.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderableSet.h"
#include "engine/render/ShadowMaps.h"

namespace lumo {

glm::quat CubemapFaceRotation(CubemapFace face) {
    // Euler angles (x, y, z) in degrees.
    static constexpr glm::vec3 ANGLES[] = {{0, 90, 0}, {0, 270, 0}, {270, 0, 0},
                                           {90, 0, 0}, {0, 0, 0},   {0, 180, 0}};
    // Indexed by the enum's value, so the table must keep the order of CubemapFace.
    return Transform::FromEulerDegrees(ANGLES[static_cast<int>(face)]);
}

glm::mat4 CubemapFaceProjection(float nearClip, float farClip) {
    // The scale stands on the left, so it acts after the projection: a point at clip y 0.5 ends at
    // -0.5.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1, -1, 1)) *
           glm::perspectiveLH_NO(glm::radians(90.0f), 1.0f, nearClip, farClip);
}

Camera* Camera::Main() {
    for (Camera* camera : AllEnabled())
        if (camera->GetGameObject().Tag() == MAIN_CAMERA_TAG) return camera;
    return nullptr;
}

glm::ivec4 Camera::PixelRect() const {
    const glm::vec2 size(targetTexture ? targetTexture->Width() : Screen::Width(),
                         targetTexture ? targetTexture->Height() : Screen::Height());
    if (faceProjection) return {0, 0, size};  // cube faces are square and whole
    // Both edges are rounded, not the width, so that neighbouring rects meet without a gap. At 101
    // pixels wide, x 0.25 and width 0.5 give edges 25.25 and 75.75, so pixels 25 to 76; a rect
    // starting at 0.75 also begins at 76.
    const glm::vec2 from = glm::round(glm::clamp(glm::vec2(rect.x, rect.y), 0.0f, 1.0f) * size);
    const glm::vec2 to =
        glm::round(glm::clamp(glm::vec2(rect.x + rect.z, rect.y + rect.w), 0.0f, 1.0f) * size);
    // A negative width or height in rect ends up as 0 here, and RenderPasses then draws nothing.
    return {from, glm::max(to - from, glm::vec2(0.0f))};
}

float Camera::Aspect() const {
    const glm::ivec4 pixels = PixelRect();
    // A rect without height gives 1 rather than a division by zero.
    return pixels.w > 0 ? static_cast<float>(pixels.z) / static_cast<float>(pixels.w) : 1.0f;
}

glm::mat4 Camera::ProjectionMatrix() const {
    if (faceProjection) return *faceProjection;
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), Aspect(), nearClipPlane, farClipPlane);
}

glm::mat4 Camera::WorldToCameraMatrix() const {
    // The transform's scale does not scale the view.
    const Transform& transform = GetTransform();
    // A cube face replaces only the rotation. The position stays the camera's, so the faces line
    // up with the world axes however the camera is turned.
    const glm::mat4 pose = glm::translate(glm::mat4(1.0f), transform.Position()) *
                           glm::mat4_cast(faceRotation ? *faceRotation : transform.Rotation());
    return glm::inverse(pose);
}

gfx::Frustum Camera::CalculateFrustum() const {
    return gfx::Frustum::FromMatrix(ProjectionMatrix() * WorldToCameraMatrix());
}

Camera::Camera()
    : drawList(std::make_unique<DrawList>()), shadowMaps(std::make_unique<ShadowMaps>()) {}
Camera::~Camera() = default;

void Camera::Render() { RenderPasses(PassSelection{}); }

void Camera::RenderWithShader(std::shared_ptr<gfx::Shader> shader,
                              std::string_view replacementTag) {
    RenderPasses({.replacement = std::move(shader), .replacementTag = replacementTag});
}

void Camera::RenderPasses(const PassSelection& selection) {
    const glm::ivec4 pixels = PixelRect();
    // Returns before any work, so an empty rect also skips the clear and the shadow maps.
    if (pixels.z <= 0 || pixels.w <= 0) return;
    gfx::ViewDesc view;
    view.view = WorldToCameraMatrix();
    view.projection = ProjectionMatrix();
    const GatheredLights lights = GatherLights(GetTransform().Position(), view);
    RenderableSet& renderables = RenderableSet::Instance();
    // A camera that sees no layer only clears (and draws its sky): no shadows, no culling.
    const bool drawsScene = cullingMask != 0;
    // This one refresh serves both the shadow maps and CullCurrent below, which does not refresh
    // by itself.
    if (drawsScene) renderables.Refresh();
    // Shadow maps serve the plain forward view; a replacement or another pass draws unshadowed.
    if (drawsScene && renderShadows && selection.lightMode == PassSelection{}.lightMode &&
        !selection.replacement) {
        const ObservedPass observed(*this, RenderPass::ShadowMaps);
        shadowMaps->Render(renderables, lights, view);
    }

    gfx::RenderTarget* const output = targetTexture;
    gfx::RenderTarget* picture = nullptr;
    // Checked on each render, so effects may come and go; the stack is made once and then kept.
    if (ImageEffectStack::AnyPresent(GetGameObject())) {
        if (!effects) effects = std::make_unique<ImageEffectStack>();
        const bool keep =
            clearFlags == CameraClearFlags::Depth || clearFlags == CameraClearFlags::Nothing;
        // The picture is the rect's own: the effects see just this camera's view.
        picture = &effects->Begin(pixels, keep ? output : nullptr);
    }
    view.target = picture ? picture : output;
    // The picture already has the rect's size, so the rect's offset within the target must not be
    // applied to it.
    if (!picture) view.viewport = pixels;
    // This is the clear for drawing straight into the target; a picture may need more. Nothing
    // with a target texture becomes Depth, as the colour was copied, while Depth or Nothing on the
    // screen becomes ColorAndDepth, as there was no texture to copy.
    view.clear =
        clearFlags == CameraClearFlags::SolidColor || clearFlags == CameraClearFlags::Skybox
            ? gfx::ClearFlags::ColorAndDepth
        : clearFlags == CameraClearFlags::Depth ? gfx::ClearFlags::Depth
                                                : gfx::ClearFlags::None;
    view.clearColor = backgroundColor;
    // A pooled picture holds stale depth, and stale colour unless it copied the target's.
    if (picture && view.clear != gfx::ClearFlags::ColorAndDepth)
        view.clear = output ? gfx::ClearFlags::Depth : gfx::ClearFlags::ColorAndDepth;
    {
        const ObservedPass observed(*this, RenderPass::Scene);
        gfx::Renderer::BeginView(view);
        if (clearFlags == CameraClearFlags::Skybox) DrawSky();
        if (drawsScene) {
            // Culls with the matrices the view was begun with. Select reads what culling found and
            // Submit draws what Select chose, so these calls must keep their order.
            drawList->CullCurrent(renderables,
                                  gfx::Frustum::FromMatrix(view.projection * view.view),
                                  GetTransform().Position(), cullingMask);
            drawList->OrderOwnRuns(renderables, GetTransform().Position());
            drawList->Select(renderables, selection);
            drawList->Submit(renderables);
        }
    }
    // Runs after the scene's block has closed, and brings the picture into the real target through
    // the tone mapper.
    if (picture) effects->Run(*this, output, toneMapper, exposure);
}

void Camera::DrawSky() {
    if (!skybox) skybox = std::make_unique<Skybox>();
    skybox->Draw(sky);
}

// `face` must be 0 to 5. Each face keeps one target, remade when another cube comes, so rendering
// two cubes in turn rebuilds them each time.
gfx::RenderTarget& Camera::CubeFace(gfx::Texture& cube, int face) {
    std::unique_ptr<gfx::RenderTarget>& target = cubeFaces[face];
    if (!target || !target->RendersInto(cube.Handle()))
        target = std::make_unique<gfx::RenderTarget>(
            gfx::RenderTargetDesc{.depthBits = 24,
                                  .attach = {.texture = cube.Handle(), .layer = face},
                                  .name = cube.Name() + " face " + std::to_string(face)});
    return *target;
}

bool Camera::RenderToCubemap(gfx::Texture& cube, int faceMask,
                             std::shared_ptr<gfx::Shader> replacement,
                             std::string_view replacementTag) {
    if (cube.Dimension() != gfx::TextureDimension::Cube || gfx::IsDepthFormat(cube.Format()) ||
        !gfx::SupportsRenderTargetFormat(cube.Format()))
        return false;
    // The members set in the loop point at this local and at `rotation`, which lives for one pass
    // of the loop, so they must be cleared before either goes away.
    const glm::mat4 projection = CubemapFaceProjection(nearClipPlane, farClipPlane);
    const gfx::RenderTargetRef ownTarget = targetTexture;
    const PassSelection selection{.replacement = std::move(replacement),
                                  .replacementTag = replacementTag};
    // The flipped projection mirrors the winding on screen.
    const gfx::MirroredWinding mirrored;
    for (int face = 0; face < 6; ++face) {
        // A mask of 0x05 renders faces 0 and 2, PositiveX and PositiveY. Bits above the sixth are
        // ignored.
        if (!(faceMask & (1 << face))) continue;
        const glm::quat rotation = CubemapFaceRotation(static_cast<CubemapFace>(face));
        targetTexture = &CubeFace(cube, face);
        faceProjection = &projection;
        faceRotation = &rotation;
        // Without the restore, a throwing render would leave the camera aimed at the cube face
        // with dangling pointers.
        try {
            RenderPasses(selection);
        } catch (...) {
            faceProjection = nullptr;
            faceRotation = nullptr;
            targetTexture = ownTarget;
            throw;
        }
        faceProjection = nullptr;
        faceRotation = nullptr;
        targetTexture = ownTarget;
    }
    // Done once after the loop, since the chain is built from the finished faces.
    if (cube.MipCount() > 1) cube.GenerateMipmaps();
    return true;
}

}  // namespace lumo
