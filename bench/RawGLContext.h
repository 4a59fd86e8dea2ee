// What the hand-written GLES loops share: a context of their own and program linking, without
// the engine.
#pragma once
#include <EGL/egl.h>
#include <GLES3/gl32.h>

#include <initializer_list>

namespace bench {

// A surfaceless Mesa GLES 3.2 context, as the engine's headless one, made current. It can live
// beside the engine's: the display is only terminated by the context that initialised it, and
// Leave hands the thread back to the context that was current before this one was made.
class RawGLContext {
public:
    RawGLContext();
    ~RawGLContext();
    RawGLContext(const RawGLContext&) = delete;
    RawGLContext& operator=(const RawGLContext&) = delete;

    void Enter();
    void Leave();

private:
    bool RestorePrevious();
    void Close();
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    EGLDisplay previousDisplay = EGL_NO_DISPLAY;
    EGLContext previousContext = EGL_NO_CONTEXT;
    bool initialisedDisplay = false;
};

struct RawStage {
    GLenum stage;  // GL_VERTEX_SHADER, GL_FRAGMENT_SHADER, GL_COMPUTE_SHADER
    const char* source;
};

// Compiles and links the stages; throws with the compiler's log when one fails.
GLuint LinkRawProgram(std::initializer_list<RawStage> stages);

}  // namespace bench
