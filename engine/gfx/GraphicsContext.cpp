#include "engine/gfx/GraphicsContext.h"

#include "engine/core/Error.h"
#include "engine/gfx/HeadlessContext.h"
#include "engine/gfx/WindowContext.h"
#include "engine/gfx/detail/Driver.h"
#include "engine/gfx/detail/GL.h"

namespace lumo::gfx {

std::unique_ptr<GraphicsContext> GraphicsContext::Create(const ContextDesc& desc) {
    LUMO_CHECK(desc.width > 0 && desc.height > 0,
               "graphics context needs a positive screen size, got " +
                   std::to_string(desc.width) + "x" + std::to_string(desc.height));
    if (desc.headless) return std::make_unique<HeadlessContext>(desc.width, desc.height);
    return std::make_unique<WindowContext>(desc.width, desc.height, desc.title);
}

GraphicsContext::GraphicsContext() = default;

GraphicsContext::~GraphicsContext() = default;

void GraphicsContext::StartDriver(unsigned screenFramebuffer, int width, int height) {
    driver = std::make_unique<detail::Driver>();
    SetScreen(screenFramebuffer, width, height);
}

void GraphicsContext::StopDriver() { driver.reset(); }

void GraphicsContext::SetScreen(unsigned screenFramebuffer, int width, int height) {
    driver->screenFramebuffer = screenFramebuffer;
    driver->screenWidth = width;
    driver->screenHeight = height;
}

int GraphicsContext::ScreenWidth() const { return driver->screenWidth; }
int GraphicsContext::ScreenHeight() const { return driver->screenHeight; }

void GraphicsContext::BindScreen() { driver->BindScreen(); }

void GraphicsContext::ReadScreenPixels(std::span<std::uint8_t> rgba) {
    const std::size_t expected = static_cast<std::size_t>(driver->screenWidth) *
                                 driver->screenHeight * 4;
    LUMO_CHECK(rgba.size() == expected, "ReadScreenPixels needs " + std::to_string(expected) +
                                            " bytes, got " + std::to_string(rgba.size()));
    driver->state.BindReadFramebuffer(PresentedFramebuffer());
    glReadPixels(0, 0, driver->screenWidth, driver->screenHeight, GL_RGBA, GL_UNSIGNED_BYTE,
                 rgba.data());
}

void GraphicsContext::SetResolution(const Resolution& resolution) {
    requested = resolution;
    ApplyResolution(resolution);
}

}  // namespace lumo::gfx
