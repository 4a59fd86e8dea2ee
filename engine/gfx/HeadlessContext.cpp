/*
 * Opens a GLES 3.2 context through EGL without a window and gives it two offscreen framebuffers to
 * present with. Open builds the display, the context and the framebuffers in that order and then
 * starts the driver; Close takes them down in reverse, from the destructor or when Open throws
 * halfway. One framebuffer is drawn into while the other holds the last presented frame. The index
 * drawing tells them apart, and PresentSurface swaps their roles.
 */
#include "engine/gfx/HeadlessContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstring>
#include <string>

#include "engine/core/Error.h"
#include "engine/gfx/detail/GL.h"
#include "engine/gfx/detail/GLErrors.h"

namespace lumo::gfx {
namespace {

// Longer than any frame takes; a GPU that hangs must not hang the run past its timeout.

const char* EGLErrorName(EGLint error) {
    switch (error) {
        case EGL_SUCCESS: return "EGL_SUCCESS";
        case EGL_NOT_INITIALIZED: return "EGL_NOT_INITIALIZED";
        case EGL_BAD_ACCESS: return "EGL_BAD_ACCESS";
        case EGL_BAD_ALLOC: return "EGL_BAD_ALLOC";
        case EGL_BAD_ATTRIBUTE: return "EGL_BAD_ATTRIBUTE";
        case EGL_BAD_CONFIG: return "EGL_BAD_CONFIG";
        case EGL_BAD_CONTEXT: return "EGL_BAD_CONTEXT";
        case EGL_BAD_DISPLAY: return "EGL_BAD_DISPLAY";
        case EGL_BAD_MATCH: return "EGL_BAD_MATCH";
        case EGL_BAD_PARAMETER: return "EGL_BAD_PARAMETER";
        default: return "unknown EGL error";
    }
}

// eglGetError reports on the latest EGL call of this thread, so call this straight after the
// failed call, with no other EGL call in between.
[[noreturn]] void FailEGL(const char* call) {
    Fail(std::string(call) + " failed: " + EGLErrorName(eglGetError()) +
         " (headless GLES 3.2 context)");
}

bool HasExtension(EGLDisplay display, const char* name) {
    const char* extensions = eglQueryString(display, EGL_EXTENSIONS);
    if (!extensions) return false;
    const std::size_t length = std::strlen(name);
    // A bare substring hit is not enough: EGL_KHR_image also occurs inside EGL_KHR_image_base. A
    // hit counts only if it starts the list or follows a space, and ends at a space or the
    // terminator; otherwise the search goes on one character later.
    for (const char* at = std::strstr(extensions, name); at; at = std::strstr(at + 1, name))
        if ((at == extensions || at[-1] == ' ') && (at[length] == ' ' || at[length] == '\0'))
            return true;
    return false;
}

}  // namespace

HeadlessContext::HeadlessContext(int width, int height) {
    // The destructor does not run for an object whose constructor throws, so what Open had made by
    // then is released here before the exception goes on.
    try {
        Open(width, height);
    } catch (...) {
        Close();
        throw;
    }
}

void HeadlessContext::Open(int width, int height) {
    const auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    LUMO_CHECK(getPlatformDisplay, "eglGetPlatformDisplayEXT is missing (EGL_EXT_platform_base)");
    EGLDisplay eglDisplay =
        getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (eglDisplay == EGL_NO_DISPLAY) FailEGL("eglGetPlatformDisplayEXT");
    if (!eglInitialize(eglDisplay, nullptr, nullptr)) FailEGL("eglInitialize");
    // Stored only once eglInitialize has succeeded, so Close terminates no display that was never
    // initialised.
    display = eglDisplay;
    // The first extension allows creating the context with EGL_NO_CONFIG_KHR, the second making it
    // current with no surfaces.
    for (const char* needed : {"EGL_KHR_no_config_context", "EGL_KHR_surfaceless_context"})
        LUMO_CHECK(HasExtension(eglDisplay, needed),
                   std::string("headless EGL display lacks ") + needed);
    if (!eglBindAPI(EGL_OPENGL_ES_API)) FailEGL("eglBindAPI");
    const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 2,
                                 EGL_NONE};
    context = eglCreateContext(eglDisplay, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
    if (context == EGL_NO_CONTEXT) {
        context = nullptr;
        FailEGL("eglCreateContext");
    }
    if (!eglMakeCurrent(eglDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, context))
        FailEGL("eglMakeCurrent");
    // Needs the context made current above, because it queries GL limits. Running before any
    // storage is allocated, it reports an oversized request as a ScreenSizeError instead of a
    // failed GL call.
    CheckScreenSize(width, height);

    detail::ClearGLErrors();
    for (Screen& screen : screens) {
        glGenRenderbuffers(1, &screen.color);
        glBindRenderbuffer(GL_RENDERBUFFER, screen.color);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glGenRenderbuffers(1, &screen.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, screen.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glGenFramebuffers(1, &screen.framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, screen.framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  screen.color);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                  screen.depth);
        detail::CheckGL("glRenderbufferStorage",
                        "headless screen " + std::to_string(width) + "x" + std::to_string(height));
        LUMO_CHECK(glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE,
                   "headless screen framebuffer is incomplete");
        // New renderbuffer storage has undefined contents. Clearing both screens means that
        // reading before the first Present gives opaque black.
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    StartDriver(screens[drawing].framebuffer, width, height);
}

HeadlessContext::~HeadlessContext() { Close(); }

void HeadlessContext::Close() {
    // Comes first, while the GL context the driver's objects belong to still exists.
    StopDriver();
    if (context) {
        for (Screen& screen : screens) {
            glDeleteFramebuffers(1, &screen.framebuffer);
            glDeleteRenderbuffers(1, &screen.color);
            glDeleteRenderbuffers(1, &screen.depth);
        }
        // EGL only marks a context for deletion while it is current, so it is released before
        // being destroyed.
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display, context);
    }
    if (display) eglTerminate(display);
}

void HeadlessContext::PresentSurface() {
    // No buffer swap submits the frame here, so the flush sends its commands to the GPU.
    glFlush();
    drawing = 1 - drawing;
    // The size is unchanged, so SetScreen only exchanges the framebuffer.
    SetScreen(screens[drawing].framebuffer, ScreenWidth(), ScreenHeight());
}

// PresentSurface has already flipped the index: a frame drawn into screens[0] leaves drawing at 1,
// and 1 - 1 leads back to screens[0].
unsigned HeadlessContext::PresentedFramebuffer() const { return screens[1 - drawing].framebuffer; }

void HeadlessContext::PollEvents(WindowEvents& events) { events.BeginPoll(); }

}  // namespace lumo::gfx
