#pragma once
#include <functional>
#include <vector>

#include "engine/core/Engine.h"

namespace lumo {

class Camera;

// The frame's rendering step: every enabled camera by depth, with the pre-cull, pre-render and
// post-render hooks of the behaviours on its object around its render; then the overlays
// (UI) on the screen. The screen is drawn with its samples (GraphicsContext::SetAntiAliasing)
// only in frames with a camera that draws into it without image effects. At the end of the
// frame it frees pooled temporary targets left idle.
// Needs a graphics context.
class SceneRenderer final : public FrameRenderer {
public:
    using Overlay = std::function<void()>;

    void RenderFrame() override;
    void EndFrame() override;
    void AddOverlay(Overlay overlay) { overlays.push_back(std::move(overlay)); }

private:
    std::vector<Camera*> ordered;  // reused each frame
    std::vector<Overlay> overlays;
};

}  // namespace lumo
