/*
 * Owns a multisampled framebuffer with a colour and a depth renderbuffer and copies its colour out
 * on request. Create builds and clears the buffers, Resolve blits the colour into another
 * framebuffer, and Release takes everything down. Framebuffer bindings go through the StateCache
 * so that its mirror of GL stays right, and a framebuffer name of 0 stands for nothing created.
 */
#include "engine/gfx/detail/MultisampledScreen.h"

#include <string>

#include "engine/core/Error.h"
#include "engine/gfx/detail/GL.h"
#include "engine/gfx/detail/GLErrors.h"
#include "engine/gfx/detail/StateCache.h"

namespace lumo::gfx::detail {
namespace {

unsigned MakeRenderbuffer(int samples, GLenum format, int width, int height) {
    unsigned name = 0;
    glGenRenderbuffers(1, &name);
    glBindRenderbuffer(GL_RENDERBUFFER, name);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
    return name;
}

}  // namespace

MultisampledScreen::~MultisampledScreen() { Delete(); }

void MultisampledScreen::Create(int sampleCount, int screenWidth, int screenHeight,
                                StateCache& state) {
    Release(state);
    const std::string label = "multisampled screen " + std::to_string(screenWidth) + "x" +
                              std::to_string(screenHeight) + " with " +
                              std::to_string(sampleCount) + " samples";
    ClearGLErrors();
    color = MakeRenderbuffer(sampleCount, GL_RGBA8, screenWidth, screenHeight);
    GLint granted = 0;
    // Queries the bound renderbuffer, so it must run before the depth buffer below takes over that
    // binding.
    glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_SAMPLES, &granted);
    depth = MakeRenderbuffer(sampleCount, GL_DEPTH_COMPONENT24, screenWidth, screenHeight);
    glGenFramebuffers(1, &framebuffer);
    state.BindFramebuffer(framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    try {
        CheckGL("glRenderbufferStorageMultisample", label);
        LUMO_CHECK(glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE,
                   label + " is incomplete");
    } catch (...) {
        // Zeroes every field, so IsCreated is false after a failed Create.
        Release(state);
        throw;
    }
    askedSamples = sampleCount;
    samples = granted;
    width = screenWidth;
    height = screenHeight;
    state.Clear(true, true, {0.0f, 0.0f, 0.0f, 1.0f});
}

void MultisampledScreen::Release(StateCache& state) {
    // GL may hand the same name out again; a mirror still holding it would skip the bind of the
    // new framebuffer.
    if (framebuffer != 0) state.ForgetFramebuffer(framebuffer);
    Delete();
}

void MultisampledScreen::Delete() {
    // GL ignores name 0, so nothing needs to exist here.
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteRenderbuffers(1, &color);
    glDeleteRenderbuffers(1, &depth);
    framebuffer = color = depth = 0;
    askedSamples = samples = width = height = 0;
}

void MultisampledScreen::Resolve(unsigned destination, StateCache& state) {
    state.BindFramebuffer(destination);
    // Must follow BindFramebuffer, which binds destination for reading too.
    state.BindReadFramebuffer(framebuffer);
    state.SetColorMask(ColorMask::RGBA);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    static constexpr GLenum ATTACHMENTS[] = {GL_COLOR_ATTACHMENT0, GL_DEPTH_ATTACHMENT};
    // Leaves the samples undefined, so this must come after the blit.
    glInvalidateFramebuffer(GL_READ_FRAMEBUFFER, 2, ATTACHMENTS);
}

}  // namespace lumo::gfx::detail
