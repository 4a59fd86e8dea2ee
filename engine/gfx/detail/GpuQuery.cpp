/*
 * Asks the current GL context what it is and what it can do. QueryGraphics fills a DeviceInfo with
 * the names, shader level and memory size, reading the names first because the memory query may
 * fall back on the renderer's name. The two format queries at the end keep their answers in the
 * Driver, so the GL work runs once per format, and MaxSamples builds on
 * SupportsRenderTargetFormat. Both need a current Driver, as Driver::Get throws without one.
 */
#include <dlfcn.h>

#include <algorithm>
#include <cstring>

#include "engine/gfx/DeviceInfo.h"
#include "engine/gfx/detail/Driver.h"
#include "engine/gfx/detail/GL.h"
#include "engine/gfx/detail/GLFormats.h"

namespace lumo::gfx::detail {
namespace {

// Desktop-driver memory extensions that some GLES drivers expose too.
constexpr GLenum GPU_MEMORY_INFO_DEDICATED_VIDMEM_NVX = 0x9047;  // KB, the total
constexpr GLenum TEXTURE_FREE_MEMORY_ATI = 0x87FC;  // KB: free pool, largest block, free aux, ...
// GLX_MESA_query_renderer, for a window context made through GLX.
constexpr int GLX_RENDERER_VIDEO_MEMORY_MESA = 0x8187;                 // MB
constexpr int GLX_RENDERER_UNIFIED_MEMORY_ARCHITECTURE_MESA = 0x8188;  // bool

std::string GLString(GLenum name) {
    // glGetString returns null on an error, and a std::string must not be built from null.
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text ? text : "";
}

// Looked up at run time: libGL is in the process only when a GLX context was made.
bool QueryGlxRenderer(int attribute, unsigned& value) {
    using CurrentContext = void* (*)();
    using Query = int (*)(int, unsigned*);
    // dlsym gives null when no loaded library has the symbol, so both pointers are tested before
    // use. The query also needs a current GLX context, hence the call to current() before it. The
    // value counts only when this returns true.
    auto current = reinterpret_cast<CurrentContext>(dlsym(RTLD_DEFAULT, "glXGetCurrentContext"));
    auto query = reinterpret_cast<Query>(dlsym(RTLD_DEFAULT, "glXQueryCurrentRendererIntegerMESA"));
    return current && query && current() && query(attribute, &value);
}

// llvmpipe, softpipe and SwiftShader rasterise on the CPU.
bool IsSoftwareRenderer(const std::string& renderer) {
    // Searches for a substring, as the renderer string usually carries more than the bare name.
    for (const char* name : {"llvmpipe", "softpipe", "SwiftShader"})
        if (renderer.find(name) != std::string::npos) return true;
    return false;
}

// Takes the first source that answers, in order of the branches; when none does, the memory fields
// stay as they were. Sizes are stored in MB, so 8388608 KB becomes 8192.
void QueryGraphicsMemory(DeviceInfo& info) {
    GLint kilobytes[4] = {0, 0, 0, 0};
    unsigned value = 0;
    if (HasExtension("GL_NVX_gpu_memory_info")) {
        glGetIntegerv(GPU_MEMORY_INFO_DEDICATED_VIDMEM_NVX, kilobytes);
        info.graphicsMemorySize = kilobytes[0] / 1024;
        info.graphicsMemorySource = "GL_NVX_gpu_memory_info";
        // The NVX extension gives no unified-memory flag, so GLX is asked for it where present;
        // otherwise the field is left alone.
        if (QueryGlxRenderer(GLX_RENDERER_UNIFIED_MEMORY_ARCHITECTURE_MESA, value))
            info.unifiedMemory = value != 0;
    } else if (QueryGlxRenderer(GLX_RENDERER_VIDEO_MEMORY_MESA, value)) {
        info.graphicsMemorySize = static_cast<int>(value);
        info.graphicsMemorySource = "GLX_MESA_query_renderer";
        if (QueryGlxRenderer(GLX_RENDERER_UNIFIED_MEMORY_ARCHITECTURE_MESA, value))
            info.unifiedMemory = value != 0;
    } else if (HasExtension("GL_ATI_meminfo")) {
        // This query writes four integers, which is why the array has four elements though only
        // the first is used.
        glGetIntegerv(TEXTURE_FREE_MEMORY_ATI, kilobytes);
        info.graphicsMemorySize = kilobytes[0] / 1024;
        info.graphicsMemorySource = "GL_ATI_meminfo";
    } else if (IsSoftwareRenderer(info.graphicsDeviceName)) {
        info.graphicsMemorySize = info.systemMemorySize;
        info.graphicsMemorySource = "software renderer";
        info.unifiedMemory = true;
    }
}

// Maps a GLES version to a level: 3.2 and above give 50, 3.1 gives 45, and older ones major * 10 +
// minor, so 3.0 gives 30.
int ShaderLevel(int major, int minor) {
    if (major > 3 || (major == 3 && minor >= 2)) return 50;
    if (major == 3 && minor == 1) return 45;
    return major * 10 + minor;
}

}  // namespace

// Walks the whole extension list on each call, without caching. Names must match in full, so one
// that is merely a prefix of another is not mistaken for it.
bool HasExtension(const char* name) {
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        const auto* extension = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, i));
        if (extension && std::strcmp(extension, name) == 0) return true;
    }
    return false;
}

void QueryGraphics(DeviceInfo& info) {
    info.graphicsDeviceVendor = GLString(GL_VENDOR);
    info.graphicsDeviceName = GLString(GL_RENDERER);
    info.graphicsDeviceVersion = GLString(GL_VERSION);
    GLint major = 0;
    GLint minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    info.graphicsShaderLevel = ShaderLevel(major, minor);
    // Stays 0 if the context rejects the query, as one before GLES 3.1 does, and then reads as no
    // compute support.
    GLint invocations = 0;
    glGetIntegerv(GL_MAX_COMPUTE_WORK_GROUP_INVOCATIONS, &invocations);
    info.supportsComputeShaders = invocations > 0;
    // GLES 3.0 samples depth with comparison; whether a depth texture renders, the driver says.
    info.supportsShadows =
        info.graphicsShaderLevel >= 30 && SupportsRenderTargetFormat(TextureFormat::Depth24);
    // Comes after graphicsDeviceName is set, which the software renderer test reads.
    QueryGraphicsMemory(info);
}

}  // namespace lumo::gfx::detail

namespace lumo::gfx {

// Finds out by trying: attaches a 4x4 texture of the format to a temporary framebuffer and asks
// whether that is complete. Needs a current GL context on the first call for a format; later calls
// return the cached answer.
bool SupportsRenderTargetFormat(TextureFormat format) {
    detail::Driver& driver = detail::Driver::Get();
    // A reference into the driver's table, so assigning to it below is what stores the answer.
    std::int8_t& known = driver.renderTargetSupport[static_cast<int>(format)];
    if (known >= 0) return known == 1;
    const detail::GLFormat& gl = detail::ToGL(format);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    driver.state.BindTexture(0, texture);
    glTexStorage2D(GL_TEXTURE_2D, 1, gl.internalFormat, 4, 4);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    driver.state.BindFramebuffer(framebuffer);
    // A depth format is only complete on the depth attachment, a colour format on a colour one.
    const GLenum attachment = IsDepthFormat(format) ? GL_DEPTH_ATTACHMENT : GL_COLOR_ATTACHMENT0;
    glFramebufferTexture2D(GL_FRAMEBUFFER, attachment, GL_TEXTURE_2D, texture, 0);
    known = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE ? 1 : 0;
    // GL may hand a deleted name out again. If the state mirror still held it as bound, binding
    // the new object could be skipped, so the mirror forgets each name as it is deleted.
    driver.state.ForgetFramebuffer(framebuffer);
    glDeleteFramebuffers(1, &framebuffer);
    driver.state.ForgetTexture(texture);
    glDeleteTextures(1, &texture);
    return known == 1;
}

int MaxSamples(TextureFormat format) {
    detail::Driver& driver = detail::Driver::Get();
    int& known = driver.maxSamplesOf[static_cast<int>(format)];
    if (known >= 0) return known;
    // Stored before the early return, so a format that can't be rendered to is remembered as 0
    // samples.
    known = 0;
    if (!SupportsRenderTargetFormat(format)) return known;
    const GLenum internalFormat = detail::ToGL(format).internalFormat;
    GLint counts = 0;
    glGetInternalformativ(GL_RENDERBUFFER, internalFormat, GL_NUM_SAMPLE_COUNTS, 1, &counts);
    // The counts come largest first.
    GLint largest = 0;
    // The buffer size of 1 makes GL write just the first count. With no counts, largest stays 0.
    if (counts > 0) glGetInternalformativ(GL_RENDERBUFFER, internalFormat, GL_SAMPLES, 1, &largest);
    // Capped by the context's general limit: a format listing 16 under a limit of 8 gives 8.
    known = std::min(largest, driver.maxSamples);
    return known;
}

}  // namespace lumo::gfx
