/*
 * Sets up the GL state of one graphics context, registers it as the current driver, and chooses
 * which framebuffer stands for the screen. The constructor puts GL into a known state and then
 * queries the device, which already reaches this driver through Get. Later, ApplyScreenSamples
 * makes or frees the multisampled screen, and so changes what ScreenFramebuffer returns and
 * BindScreen binds.
 */
#include "engine/gfx/detail/Driver.h"

#include <algorithm>
#include <string>

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/gfx/DeviceInfo.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/detail/GL.h"
#include "engine/gfx/detail/GLErrors.h"

namespace lumo::gfx::detail {
namespace {

Driver* current = nullptr;

}  // namespace

Driver::Driver() {
    LUMO_CHECK(current == nullptr, "only one graphics context can exist at a time");
    // Set before the rest because QueryGraphics below ends up in SupportsRenderTargetFormat, which
    // calls Get and would throw.
    current = this;
    if constexpr (DEBUG_OUTPUT) EnableDebugOutput();
    state.Reset();
    // Rows are tightly packed: with GL's default of 4, a 3-byte row would be read as 4 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // What meshes without these attributes read.
    glVertexAttrib4f(ATTRIBUTE_NORMAL, 0.0f, 0.0f, 1.0f, 0.0f);
    glVertexAttrib4f(ATTRIBUTE_COLOR, 1.0f, 1.0f, 1.0f, 1.0f);
    // Must come before QueryGraphics: the arrays start zeroed, and 0 would read as a cached "no".
    renderTargetSupport.fill(-1);
    maxSamplesOf.fill(-1);
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    const std::byte white[4] = {std::byte{255}, std::byte{255}, std::byte{255}, std::byte{255}};
    whiteTexture.emplace(
        TextureDesc{.width = 1, .height = 1, .filter = FilterMode::Point, .name = "white"}, white);
    DeviceInfo device;
    QuerySystem(device);
    QueryGraphics(device);
    SetQueriedDevice(std::move(device));
}

// Members release their GL objects after this, while the GL context is still current; with
// no current driver they skip the state mirror, which dies with them.
Driver::~Driver() {
    current = nullptr;
    // GL ignores the name 0, so objects that were never made need no check.
    glDeleteBuffers(1, &renderer.viewBuffer);
    glDeleteVertexArrays(1, &renderer.emptyVertexArray);
    glDeleteBuffers(1, &renderer.quadBuffer);
    glDeleteVertexArrays(1, &renderer.quadVertexArray);
}

Driver* Driver::Current() { return current; }

Driver& Driver::Get() {
    LUMO_CHECK(current != nullptr, "no graphics context: create a GraphicsContext first");
    return *current;
}

void Driver::BindScreen() {
    state.BindFramebuffer(ScreenFramebuffer());
    state.SetViewport({0, 0, screenWidth, screenHeight});
}

void Driver::ApplyScreenSamples() {
    const int allowed = std::min(
        {screenSamples, MaxSamples(TextureFormat::RGBA8), MaxSamples(TextureFormat::Depth24)});
    // One sample smooths nothing, so 1 counts as off. Asking 8 where RGBA8 takes 8 and Depth24
    // takes 4 gives 4.
    const int wanted = screenSamplesUsed && allowed > 1 ? allowed : 0;
    // Compares requests, not results, since GL may allocate more samples than it was asked for.
    if (wanted == multisampledScreen.AskedSamples()) return;
    if (wanted == 0) {
        multisampledScreen.Release(state);
        return;
    }
    multisampledScreen.Create(wanted, screenWidth, screenHeight, state);
    if (multisampledScreen.Samples() != screenSamples)
        Log::Info("antialiasing: " + std::to_string(screenSamples) + " samples asked, " +
                  std::to_string(multisampledScreen.Samples()) +
                  " used (RGBA8 colour and 24-bit depth take at most " + std::to_string(allowed) +
                  ")");
}

unsigned Driver::ScreenFramebuffer() const {
    return multisampledScreen.IsCreated() ? multisampledScreen.Framebuffer() : surfaceFramebuffer;
}

}  // namespace lumo::gfx::detail
