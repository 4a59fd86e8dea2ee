/*
 * Makes a second GLES context on the calling thread and swaps it with whichever was current
 * before, so that raw GL code and the engine can take turns. The constructor records the previous
 * context first, then makes its own current; Enter and Leave switch between the two, and
 * destruction hands the thread back if the raw context still holds it. Program linking works on
 * whichever context is current, and failures in either part are thrown as runtime errors.
 */
#include "RawGLContext.h"

#include <EGL/eglext.h>

#include <stdexcept>
#include <string>

namespace bench {

RawGLContext::RawGLContext()
    : previousDisplay(eglGetCurrentDisplay()), previousContext(eglGetCurrentContext()) {
    const auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) throw std::runtime_error("no eglGetPlatformDisplayEXT");
    display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY) throw std::runtime_error("no surfaceless EGL display");
    // Initialising an initialised display does nothing; terminating it would end its contexts.
    initialisedDisplay = eglQueryString(display, EGL_VERSION) == nullptr;
    if (initialisedDisplay && !eglInitialize(display, nullptr, nullptr))
        throw std::runtime_error("surfaceless EGL display does not initialise");
    // The bound API is per-thread state that decides which kind of context eglCreateContext makes,
    // so it comes first.
    eglBindAPI(EGL_OPENGL_ES_API);
    const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 2,
                                 EGL_NONE};
    context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
    if (context == EGL_NO_CONTEXT ||
        !eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        // A constructor that throws gets no destructor call, so what was made so far is released
        // by hand.
        Close();
        throw std::runtime_error("no GLES 3.2 context");
    }
}

RawGLContext::~RawGLContext() { Close(); }

void RawGLContext::Enter() {
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context))
        throw std::runtime_error("raw GL context cannot be made current");
}

void RawGLContext::Leave() {
    if (!RestorePrevious())
        throw std::runtime_error("the context before the raw GL one cannot be restored");
}

bool RawGLContext::RestorePrevious() {
    // With nothing to go back to, the thread is just left without a context; that call still needs
    // a valid display, which the previous one would not be.
    return previousContext == EGL_NO_CONTEXT
               ? eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT)
               : eglMakeCurrent(previousDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, previousContext);
}

void RawGLContext::Close() {
    if (context != EGL_NO_CONTEXT) {
        // EGL puts off destroying a context that is current, so the thread is moved off it first.
        // If another context is current, as after Leave, it is left alone.
        if (eglGetCurrentContext() == context) RestorePrevious();
        eglDestroyContext(display, context);
    }
    if (initialisedDisplay) eglTerminate(display);
}

namespace {

GLuint CompileStage(const RawStage& stage) {
    const GLuint shader = glCreateShader(stage.stage);
    glShaderSource(shader, 1, &stage.source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        glDeleteShader(shader);
        throw std::runtime_error(std::string("raw GL shader: ") + log);
    }
    return shader;
}

}  // namespace

GLuint LinkRawProgram(std::initializer_list<RawStage> stages) {
    const GLuint program = glCreateProgram();
    for (const RawStage& stage : stages) {
        GLuint shader = 0;
        try {
            shader = CompileStage(stage);
        } catch (...) {
            // Stages attached before the failing one are already marked for deletion, so they go
            // with the program.
            glDeleteProgram(program);
            throw;
        }
        glAttachShader(program, shader);
        glDeleteShader(shader);  // goes with the program
    }
    glLinkProgram(program);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        glDeleteProgram(program);
        throw std::runtime_error("raw GL program does not link");
    }
    return program;
}

}  // namespace bench
