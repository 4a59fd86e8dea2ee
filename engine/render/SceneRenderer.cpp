#include "engine/render/SceneRenderer.h"

#include <algorithm>

#include "engine/gfx/GraphicsContext.h"
#include "engine/gfx/RenderTargetPool.h"
#include "engine/render/Camera.h"

namespace lumo {
namespace {

// Whether the camera draws the scene straight into the screen: one with image effects draws it
// into a multisampled picture of its own and tone maps that over the screen, and one that sees
// no layer only clears.
bool DrawsTheSceneIntoTheScreen(const Camera* camera) {
    return camera->targetTexture.Handle().IsNull() && camera->cullingMask != 0 &&
           !ImageEffectStack::AnyPresent(camera->GetGameObject());
}

}  // namespace

void SceneRenderer::RenderFrame() {
    ordered.assign(Camera::AllEnabled().begin(), Camera::AllEnabled().end());
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    // The screen's samples serve only cameras that draw the scene into it.
    gfx::GraphicsContext::UseScreenSamples(
        std::any_of(ordered.begin(), ordered.end(), DrawsTheSceneIntoTheScreen));
    Engine& engine = Engine::Current();
    for (Camera* camera : ordered) {
        if (!camera->IsActiveAndEnabled()) continue;  // a hook of an earlier camera turned it off
        GameObject& object = camera->GetGameObject();
        engine.InvokeCameraHooks(object, Hook::OnPreCull);
        engine.InvokeCameraHooks(object, Hook::OnPreRender);
        camera->Render();
        engine.InvokeCameraHooks(object, Hook::OnPostRender);
    }
    for (const Overlay& overlay : overlays) overlay();
}

void SceneRenderer::EndFrame() { gfx::RenderTargetPool::EndFrame(); }

}  // namespace lumo
