#include "engine/render/Camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Renderer.h"
#include "engine/render/DrawList.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderableSet.h"

namespace lumo {

glm::quat CubemapFaceRotation(CubemapFace face) {
    // Euler angles (x, y, z) in degrees.
    static constexpr glm::vec3 ANGLES[] = {{0, 90, 0}, {0, 270, 0}, {270, 0, 0},
                                           {90, 0, 0}, {0, 0, 0},   {0, 180, 0}};
    return Transform::FromEulerDegrees(ANGLES[static_cast<int>(face)]);
}

glm::mat4 CubemapFaceProjection(float nearClip, float farClip) {
    return glm::scale(glm::mat4(1.0f), glm::vec3(1, -1, 1)) *
           glm::perspectiveLH_NO(glm::radians(90.0f), 1.0f, nearClip, farClip);
}

Camera* Camera::Main() {
    for (Camera* camera : AllEnabled())
        if (camera->GetGameObject().Tag() == MAIN_CAMERA_TAG) return camera;
    return nullptr;
}

float Camera::Aspect() const {
    const int width = targetTexture ? targetTexture->Width() : Screen::Width();
    const int height = targetTexture ? targetTexture->Height() : Screen::Height();
    return height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
}

glm::mat4 Camera::ProjectionMatrix() const {
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), Aspect(), nearClipPlane, farClipPlane);
}

glm::mat4 Camera::WorldToCameraMatrix() const {
    // The transform's scale does not scale the view.
    const Transform& transform = GetTransform();
    const glm::mat4 pose = glm::translate(glm::mat4(1.0f), transform.Position()) *
                           glm::mat4_cast(transform.Rotation());
    return glm::inverse(pose);
}

gfx::Frustum Camera::CalculateFrustum() const {
    return gfx::Frustum::FromMatrix(ProjectionMatrix() * WorldToCameraMatrix());
}

Camera::Camera() : drawList(std::make_unique<DrawList>()) {}
Camera::~Camera() = default;

void Camera::Render() { RenderPasses(PassSelection{}); }

void Camera::RenderWithShader(std::shared_ptr<gfx::Shader> shader,
                              std::string_view replacementTag) {
    RenderPasses({.replacement = std::move(shader), .replacementTag = replacementTag});
}

void Camera::RenderPasses(const PassSelection& selection) {
    gfx::ViewDesc view;
    view.target = targetTexture;
    view.clear = clearFlags == CameraClearFlags::SolidColor ? gfx::ClearFlags::ColorAndDepth
                 : clearFlags == CameraClearFlags::Depth    ? gfx::ClearFlags::Depth
                                                            : gfx::ClearFlags::None;
    view.clearColor = backgroundColor;
    view.view = WorldToCameraMatrix();
    view.projection = ProjectionMatrix();
    view.light.ambient = RenderSettings::ambientLight;
    if (const Light* light = Light::FirstEnabled()) {
        view.light.direction = light->GetTransform().Forward();
        view.light.color = light->color;
        view.light.intensity = light->intensity;
    }
    gfx::Renderer::BeginView(view);
    RenderableSet& renderables = RenderableSet::Instance();
    drawList->Cull(renderables, gfx::Frustum::FromMatrix(view.projection * view.view),
                   GetTransform().Position());
    drawList->Select(renderables, selection);
    drawList->Submit(renderables);
}

}  // namespace lumo
