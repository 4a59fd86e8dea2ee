/*
 * Measures the GPU time of the commands between Begin and End with one GL query object per timer.
 * The entry points are looked up once into a table shared by all timers, and the constructor makes
 * a query only when that table is complete. Otherwise query stays 0, which turns the other methods
 * into no-ops. The order of use is Begin, the work, End, then ResultReady or Seconds.
 */
#include "engine/gfx/GpuTimer.h"

#include <EGL/egl.h>

#include "engine/gfx/DeviceInfo.h"
#include "engine/gfx/detail/GL.h"

namespace lumo::gfx {
namespace {

// The extension's entry points, looked up once a context has it.
struct TimerQueries {
    PFNGLGENQUERIESEXTPROC gen = nullptr;
    PFNGLDELETEQUERIESEXTPROC remove = nullptr;
    PFNGLBEGINQUERYEXTPROC begin = nullptr;
    PFNGLENDQUERYEXTPROC end = nullptr;
    PFNGLGETQUERYOBJECTUIVEXTPROC available = nullptr;
    PFNGLGETQUERYOBJECTUI64VEXTPROC result = nullptr;

    // All or nothing: the timer's methods test only query and then call through these pointers
    // unchecked.
    bool Complete() const { return gen && remove && begin && end && available && result; }
};

const TimerQueries& Queries() {
    // Filled on the first call and kept for the rest of the run, so the first GpuTimer needs a
    // current context. Without the extension the table stays all null and Complete is false.
    static const TimerQueries queries = [] {
        TimerQueries found;
        if (!detail::HasExtension("GL_EXT_disjoint_timer_query")) return found;
        found.gen = reinterpret_cast<PFNGLGENQUERIESEXTPROC>(eglGetProcAddress("glGenQueriesEXT"));
        found.remove =
            reinterpret_cast<PFNGLDELETEQUERIESEXTPROC>(eglGetProcAddress("glDeleteQueriesEXT"));
        found.begin =
            reinterpret_cast<PFNGLBEGINQUERYEXTPROC>(eglGetProcAddress("glBeginQueryEXT"));
        found.end = reinterpret_cast<PFNGLENDQUERYEXTPROC>(eglGetProcAddress("glEndQueryEXT"));
        found.available = reinterpret_cast<PFNGLGETQUERYOBJECTUIVEXTPROC>(
            eglGetProcAddress("glGetQueryObjectuivEXT"));
        found.result = reinterpret_cast<PFNGLGETQUERYOBJECTUI64VEXTPROC>(
            eglGetProcAddress("glGetQueryObjectui64vEXT"));
        return found;
    }();
    return queries;
}

}  // namespace

GpuTimer::GpuTimer() {
    if (Queries().Complete()) Queries().gen(1, &query);
}

GpuTimer::~GpuTimer() {
    if (query) Queries().remove(1, &query);
}

void GpuTimer::Begin() {
    if (query) Queries().begin(GL_TIME_ELAPSED_EXT, query);
}

void GpuTimer::End() {
    if (query) Queries().end(GL_TIME_ELAPSED_EXT);
}

bool GpuTimer::ResultReady() const {
    if (!query) return false;
    GLuint ready = GL_FALSE;
    Queries().available(query, GL_QUERY_RESULT_AVAILABLE_EXT, &ready);
    return ready == GL_TRUE;
}

double GpuTimer::Seconds() const {
    if (!query) return -1.0;
    GLint disjoint = 0;
    glGetIntegerv(GL_GPU_DISJOINT_EXT, &disjoint);
    GLuint64 nanoseconds = 0;
    Queries().result(query, GL_QUERY_RESULT_EXT, &nanoseconds);
    // Nanoseconds become seconds: 2500000 gives 0.0025. The -1.0 is the same answer a timer
    // without a query gives.
    return disjoint ? -1.0 : static_cast<double>(nanoseconds) * 1e-9;
}

}  // namespace lumo::gfx
