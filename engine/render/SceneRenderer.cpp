/*
 * Runs a frame's cameras in order of depth with their hooks, then draws the overlays on top.
 */
#include "engine/render/SceneRenderer.h"

#include <algorithm>

#include "engine/gfx/RenderTargetPool.h"
#include "engine/render/Camera.h"

namespace lumo {

void SceneRenderer::RenderFrame() {
    // Sorting works on a copy, leaving the enabled list untouched, and the loop below does not
    // walk a list that hooks may alter.
    ordered.assign(Camera::AllEnabled().begin(), Camera::AllEnabled().end());
    // Stable, so cameras of equal depth keep their order in the enabled list from frame to frame.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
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
