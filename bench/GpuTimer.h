#pragma once
// GPU time of spans of GL commands, through GL_EXT_disjoint_timer_query where the context has it.
#include <GLES3/gl32.h>
#include <GLES2/gl2ext.h>
#include <EGL/egl.h>

#include <cstring>

namespace bench {

inline bool HasGLExtension(const char* name) {
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        const auto* extension = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, i));
        if (extension && std::strcmp(extension, name) == 0) return true;
    }
    return false;
}

// GL_TIME_ELAPSED_EXT around one span at a time (spans of several timers must not overlap),
// when the context has the extension.
class GpuTimer {
public:
    GpuTimer() {
        if (!HasGLExtension("GL_EXT_disjoint_timer_query")) return;
        gen = reinterpret_cast<PFNGLGENQUERIESEXTPROC>(eglGetProcAddress("glGenQueriesEXT"));
        remove =
            reinterpret_cast<PFNGLDELETEQUERIESEXTPROC>(eglGetProcAddress("glDeleteQueriesEXT"));
        begin = reinterpret_cast<PFNGLBEGINQUERYEXTPROC>(eglGetProcAddress("glBeginQueryEXT"));
        end = reinterpret_cast<PFNGLENDQUERYEXTPROC>(eglGetProcAddress("glEndQueryEXT"));
        result = reinterpret_cast<PFNGLGETQUERYOBJECTUI64VEXTPROC>(
            eglGetProcAddress("glGetQueryObjectui64vEXT"));
        if (!gen || !remove || !begin || !end || !result) return;
        gen(1, &query);
    }
    ~GpuTimer() {
        if (query) remove(1, &query);
    }
    GpuTimer(const GpuTimer&) = delete;
    GpuTimer& operator=(const GpuTimer&) = delete;

    bool Available() const { return query != 0; }
    void Begin() {
        if (query) begin(GL_TIME_ELAPSED_EXT, query);
    }
    void End() {
        if (query) end(GL_TIME_ELAPSED_EXT);
    }
    // Seconds of the last span once the GPU is past it; negative when a disjoint event (a
    // clock change, say) spoilt it.
    double Seconds() {
        GLint disjoint = 0;
        glGetIntegerv(GL_GPU_DISJOINT_EXT, &disjoint);
        GLuint64 nanoseconds = 0;
        result(query, GL_QUERY_RESULT_EXT, &nanoseconds);
        return disjoint ? -1.0 : static_cast<double>(nanoseconds) * 1e-9;
    }

private:
    PFNGLGENQUERIESEXTPROC gen = nullptr;
    PFNGLDELETEQUERIESEXTPROC remove = nullptr;
    PFNGLBEGINQUERYEXTPROC begin = nullptr;
    PFNGLENDQUERYEXTPROC end = nullptr;
    PFNGLGETQUERYOBJECTUI64VEXTPROC result = nullptr;
    GLuint query = 0;
};

}  // namespace bench
