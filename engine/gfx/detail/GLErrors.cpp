/*
 * Turns GL errors into log lines or exceptions. With debug output on, the driver calls back with
 * an error and its text goes to the log. At checkpoints CheckGL reads the error flag itself,
 * empties whatever else is pending and throws, naming the call and the object.
 */
#include "engine/gfx/detail/GLErrors.h"

#include <string>

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/gfx/detail/GL.h"

namespace lumo::gfx::detail {
namespace {

void GL_APIENTRY OnDebugMessage(GLenum source, GLenum type, GLuint, GLenum, GLsizei length,
                                const GLchar* message, const void*) {
    // Compiler logs reach the caller in the thrown error already.
    if (type != GL_DEBUG_TYPE_ERROR || source == GL_DEBUG_SOURCE_SHADER_COMPILER) return;
    std::string text = "GL error: ";
    // GL signals a null-terminated message by a negative length; otherwise the length leaves out
    // the terminator.
    text.append(message, length < 0 ? std::char_traits<char>::length(message) : length);
    Log::Error(text);
}

}  // namespace

void EnableDebugOutput() {
    glEnable(GL_DEBUG_OUTPUT);
    // Synchronous, so the callback runs on the calling thread: the log sink is not thread-safe.
    glEnable(GL_DEBUG_OUTPUT_SYNCHRONOUS);
    glDebugMessageCallback(OnDebugMessage, nullptr);
    // Silence everything first, then let errors through: the later rule wins, so in the other
    // order nothing would be reported.
    glDebugMessageControl(GL_DONT_CARE, GL_DONT_CARE, GL_DONT_CARE, 0, nullptr, GL_FALSE);
    glDebugMessageControl(GL_DONT_CARE, GL_DEBUG_TYPE_ERROR, GL_DONT_CARE, 0, nullptr, GL_TRUE);
}

const char* GLErrorName(unsigned error) {
    switch (error) {
        case GL_NO_ERROR: return "GL_NO_ERROR";
        case GL_INVALID_ENUM: return "GL_INVALID_ENUM";
        case GL_INVALID_VALUE: return "GL_INVALID_VALUE";
        case GL_INVALID_OPERATION: return "GL_INVALID_OPERATION";
        case GL_INVALID_FRAMEBUFFER_OPERATION: return "GL_INVALID_FRAMEBUFFER_OPERATION";
        case GL_OUT_OF_MEMORY: return "GL_OUT_OF_MEMORY";
        case GL_CONTEXT_LOST: return "GL_CONTEXT_LOST";
        default: return "unknown GL error";
    }
}

void ClearGLErrors() {
    while (glGetError() != GL_NO_ERROR) {
    }
}

void CheckGL(const char* call, std::string_view object) {
    const GLenum error = glGetError();
    if (error == GL_NO_ERROR) return;
    // GL can hold several error flags at once; left in place, the rest would be blamed on the next
    // checked call.
    ClearGLErrors();
    Fail(std::string(call) + " failed: " + GLErrorName(error) + " (" + std::string(object) + ")");
}

}  // namespace lumo::gfx::detail
