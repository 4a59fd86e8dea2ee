#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/core/Error.h"
#include "engine/gfx/Fence.h"
#include "engine/gfx/WindowEvents.h"

namespace lumo::gfx {

namespace detail {
class Driver;
}

// A screen size the GPU cannot render: a wrong request, not an engine failure.
class ScreenSizeError : public Error {
public:
    using Error::Error;
};

struct ContextDesc {
    bool headless = false;
    int width = 0;
    int height = 0;
    std::string title = {};
};

struct Resolution {
    int width = 0;
    int height = 0;
    bool fullscreen = false;
    int refreshRate = 0;  // Hz, of a fullscreen display mode; 0 keeps the display's
};

// The platform side: a GLES 3.2 context and the screen it presents. Headless (EGL surfaceless)
// draws the screen into an offscreen framebuffer of the requested size; windowed (SDL2) into the
// window. One context exists at a time; GPU objects made with it must be destroyed before it.
class GraphicsContext {
public:
    static std::unique_ptr<GraphicsContext> Create(const ContextDesc& desc);
    virtual ~GraphicsContext();
    GraphicsContext(const GraphicsContext&) = delete;
    GraphicsContext& operator=(const GraphicsContext&) = delete;

    virtual bool IsHeadless() const = 0;
    int ScreenWidth() const;
    int ScreenHeight() const;

    // Ends the frame: resolves a multisampled screen, then swaps the window, or in headless
    // mode flips between two offscreen framebuffers so the frame just finished stays readable.
    // Returns once the GPU has finished the frame before this one.
    void Present();
    // Binds the screen for drawing with a viewport over all of it.
    void BindScreen();
    // MSAA samples of the screen, 0 or 1 for none, clamped to what the GPU allows for its
    // formats; the count it really uses is logged when that differs. While on and used, the
    // screen is a multisampled framebuffer that Present resolves.
    void SetAntiAliasing(int samples);
    // Whether draws into the screen use its samples (the default). Off, the screen is drawn
    // single-sampled and the multisampled one is freed: for frames in which only pictures made
    // elsewhere (tone mapped, a mosaic) are drawn over it. Of the context that exists.
    static void UseScreenSamples(bool used);
    // The last presented frame as RGBA8, rows bottom-up; rgba holds width * height * 4 bytes.
    // A window keeps its presented frames only after KeepPresentedFrames(true): each Present
    // then costs a full-screen copy, which a headless context does not need.
    void ReadScreenPixels(std::span<std::uint8_t> rgba);
    virtual void KeepPresentedFrames(bool keep) = 0;

    virtual void PollEvents(WindowEvents& events) = 0;

    // A window resizes (fullscreen: desktop fullscreen, over the display mode closest to the
    // size and refresh rate); headless only records the request.
    void SetResolution(const Resolution& resolution);
    const Resolution& RequestedResolution() const { return requested; }
    virtual void SetSwapInterval(int interval) = 0;

protected:
    GraphicsContext();
    // Throws ScreenSizeError when the GPU of the current context cannot render that size.
    static void CheckScreenSize(int width, int height);
    // Called by the implementations once their GL context is current / before destroying it.
    void StartDriver(unsigned surfaceFramebuffer, int width, int height);
    void StopDriver();
    // The platform's framebuffer to present and its size; a new size rebuilds the multisampled
    // screen.
    void SetScreen(unsigned surfaceFramebuffer, int width, int height);
    virtual void ApplyResolution(const Resolution& resolution) = 0;
    // Shows the resolved frame: swap or flip.
    virtual void PresentSurface() = 0;
    // The framebuffer holding the last presented frame; throws when none is kept.
    virtual unsigned PresentedFramebuffer() const = 0;

private:
    std::unique_ptr<detail::Driver> driver;
    Resolution requested;
    Fence previousPresent;  // inserted by the last Present
};

}  // namespace lumo::gfx
