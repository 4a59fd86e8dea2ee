#pragma once
#include "engine/gfx/GraphicsContext.h"

namespace lumo::gfx {

// GLES 3.2 on EGL_PLATFORM_SURFACELESS_MESA with a configless context. The screen is one of two
// offscreen framebuffers (RGBA8 + depth 24) that Present swaps like a swap chain; a multisampled
// screen resolves into the one being drawn. Present returns once the GPU has finished the
// frame presented before this one, so the CPU is never more than one frame ahead of the GPU.
class HeadlessContext final : public GraphicsContext {
public:
    HeadlessContext(int width, int height);
    ~HeadlessContext() override;

    bool IsHeadless() const override { return true; }
    void PollEvents(WindowEvents& events) override;
    void SetSwapInterval(int) override {}       // nothing to pace
    void KeepPresentedFrames(bool) override {}  // always kept

private:
    struct Screen {
        unsigned framebuffer = 0;
        unsigned color = 0;
        unsigned depth = 0;
    };

    void Open(int width, int height);
    void Close();
    void PresentSurface() override;
    void ApplyResolution(const Resolution&) override {}  // recorded only
    unsigned PresentedFramebuffer() const override;

    void* display = nullptr;
    void* context = nullptr;
    Screen screens[2];
    int drawing = 0;
};

}  // namespace lumo::gfx
