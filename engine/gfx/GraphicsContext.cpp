/*
 * Makes the window or headless context asked for and does the screen and frame work both share,
 * leaving the platform steps to virtual methods. The platform class calls StartDriver once its GL
 * context is current; the driver made there holds the screen's framebuffer, size and sample
 * settings that the other methods read, so those methods need it to exist. Present closes each
 * frame: it resolves the multisampled screen, shows the result and waits on the fence kept from
 * the Present before. StopDriver must run while the GL context still exists.
 */
#include "engine/gfx/GraphicsContext.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <utility>

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/gfx/HeadlessContext.h"
#include "engine/gfx/WindowContext.h"
#include "engine/gfx/detail/Driver.h"
#include "engine/gfx/detail/GL.h"

namespace lumo::gfx {
namespace {

// Long enough for any real frame; a hung GPU must not outlast the player's --timeout.
constexpr std::chrono::seconds FRAME_WAIT_LIMIT{10};

}  // namespace

// A size of zero or less is refused before either platform class is constructed, so neither has to
// handle it.
std::unique_ptr<GraphicsContext> GraphicsContext::Create(const ContextDesc& desc) {
    LUMO_CHECK(desc.width > 0 && desc.height > 0,
               "graphics context needs a positive screen size, got " + std::to_string(desc.width) +
                   "x" + std::to_string(desc.height));
    if (desc.headless) return std::make_unique<HeadlessContext>(desc.width, desc.height);
    return std::make_unique<WindowContext>(desc.width, desc.height, desc.title);
}

GraphicsContext::GraphicsContext() = default;

// Each side is bounded by the smaller of two limits, because the screen needs both buffers and a
// viewport of its size. With a renderbuffer limit of 8192 and viewport limits of 16384 x 4096, the
// largest screen is 8192 x 4096.
void GraphicsContext::CheckScreenSize(int width, int height) {
    GLint renderbuffer = 0;
    // GL_MAX_VIEWPORT_DIMS writes two integers, width then height.
    GLint viewport[2] = {0, 0};
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer);
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
    const int maxWidth = std::min(renderbuffer, viewport[0]);
    const int maxHeight = std::min(renderbuffer, viewport[1]);
    if (width <= maxWidth && height <= maxHeight) return;
    throw ScreenSizeError("screen " + std::to_string(width) + "x" + std::to_string(height) +
                          " is larger than this GPU renders: at most " + std::to_string(maxWidth) +
                          "x" + std::to_string(maxHeight) +
                          " (GL_MAX_RENDERBUFFER_SIZE, GL_MAX_VIEWPORT_DIMS)");
}

// Defined here, where Driver is a complete type; the header only declares it, and unique_ptr
// cannot delete an incomplete type.
GraphicsContext::~GraphicsContext() = default;

void GraphicsContext::StartDriver(unsigned surfaceFramebuffer, int width, int height) {
    driver = std::make_unique<detail::Driver>();
    SetScreen(surfaceFramebuffer, width, height);
}

void GraphicsContext::StopDriver() {
    // The fence is a GL object, so it is deleted here; left to the member's own destructor, it
    // would go only after the derived class had torn down the context.
    previousPresent.Reset();
    driver.reset();
}

void GraphicsContext::SetScreen(unsigned surfaceFramebuffer, int width, int height) {
    detail::MultisampledScreen& multisampled = driver->multisampledScreen;
    // Compared before the new size is stored below; afterwards the two would always match and the
    // multisampled screen would keep its old size.
    const bool resized = width != driver->screenWidth || height != driver->screenHeight;
    driver->surfaceFramebuffer = surfaceFramebuffer;
    driver->screenWidth = width;
    driver->screenHeight = height;
    if (resized && multisampled.IsCreated())
        multisampled.Create(multisampled.AskedSamples(), width, height, driver->state);
}

void GraphicsContext::SetAntiAliasing(int samples) {
    LUMO_CHECK(samples >= 0,
               "SetAntiAliasing needs 0 or more samples, got " + std::to_string(samples));
    driver->screenSamples = samples;
    driver->ApplyScreenSamples();
}

// Static, so it reaches the driver through Driver::Get() instead of the member. Repeating the
// current setting returns early and leaves the buffers alone.
void GraphicsContext::UseScreenSamples(bool used) {
    detail::Driver& driver = detail::Driver::Get();
    if (used == driver.screenSamplesUsed) return;
    driver.screenSamplesUsed = used;
    driver.ApplyScreenSamples();
}

void GraphicsContext::Present() {
    if (driver->multisampledScreen.IsCreated())
        driver->multisampledScreen.Resolve(driver->surfaceFramebuffer, driver->state);
    // Before the CPU starts the next frame, the GPU must have finished the one before this:
    // the CPU never runs more than a frame ahead, and the headless screen the next frame draws
    // into again is free.
    Fence presented = Fence::Insert();
    // The fence already stands behind the resolve but ahead of the swap or flip. Presenting frame
    // 3 therefore waits below for the fence of frame 2, then keeps that of frame 3 for the next
    // call. On the first Present the kept fence is empty and the wait returns at once.
    PresentSurface();
    if (!previousPresent.Wait(FRAME_WAIT_LIMIT))
        Log::Error("the GPU did not finish a frame within " +
                   std::to_string(FRAME_WAIT_LIMIT.count()) + " s; going on without waiting");
    previousPresent = std::move(presented);
    driver->renderer.objectBytesThisFrame = 0;
}

int GraphicsContext::ScreenWidth() const { return driver->screenWidth; }
int GraphicsContext::ScreenHeight() const { return driver->screenHeight; }

void GraphicsContext::BindScreen() { driver->BindScreen(); }

void GraphicsContext::ReadScreenPixels(std::span<std::uint8_t> rgba) {
    // The cast comes first so that the whole product is computed in size_t rather than int. A 1920
    // x 1080 screen needs 8294400 bytes.
    const std::size_t expected =
        static_cast<std::size_t>(driver->screenWidth) * driver->screenHeight * 4;
    LUMO_CHECK(rgba.size() == expected, "ReadScreenPixels needs " + std::to_string(expected) +
                                            " bytes, got " + std::to_string(rgba.size()));
    driver->state.BindReadFramebuffer(PresentedFramebuffer());
    // Rows of RGBA bytes are multiples of 4 long, so GL's default pack alignment adds no padding
    // and the size checked above is exact.
    glReadPixels(0, 0, driver->screenWidth, driver->screenHeight, GL_RGBA, GL_UNSIGNED_BYTE,
                 rgba.data());
}

void GraphicsContext::SetResolution(const Resolution& resolution) {
    // Stored before it is applied, so RequestedResolution reports it even where ApplyResolution
    // does nothing.
    requested = resolution;
    ApplyResolution(resolution);
}

}  // namespace lumo::gfx
