#pragma once
#include <cstdint>

#include "engine/gfx/RenderTarget.h"

namespace lumo::gfx {

// Temporary render targets of the current context, reused across effects and frames.
class RenderTargetPool {
public:
    // Frames a free target stays pooled before EndFrame releases it.
    static constexpr std::uint64_t FRAMES_KEPT = 3;

    // A free target of the same layout, or a new one. The pointer stays valid until
    // ReleaseTemporary hands it back.
    static RenderTarget* GetTemporary(const RenderTargetDesc& desc);
    static void ReleaseTemporary(RenderTarget* target);
    // Once per frame, at the end of the engine's frame (SceneRenderer::EndFrame): frees
    // targets unused for FRAMES_KEPT frames.
    static void EndFrame();
    // Frees every free target now.
    static void Clear();
    static int Count();
    static int FreeCount();
};

}  // namespace lumo::gfx
