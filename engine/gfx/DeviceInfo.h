#pragma once
#include <optional>
#include <string>

#include "engine/gfx/TextureFormat.h"

namespace lumo::gfx {

// What the running device says about itself, from GL and the OS.
struct DeviceInfo {
    std::string graphicsDeviceVendor;   // GL_VENDOR
    std::string graphicsDeviceName;     // GL_RENDERER
    std::string graphicsDeviceVersion;  // GL_VERSION, e.g. "OpenGL ES 3.2 Mesa 22.3.6"
    // GLES 3.0 -> 30, 3.1 -> 45 (compute), 3.2 -> 50 (compute, geometry, tessellation).
    int graphicsShaderLevel = 0;
    bool supportsComputeShaders = false;
    // Depth textures render and read back through comparison (shadow samplers), so lights
    // can cast shadow maps.
    bool supportsShadows = false;
    // MB, as the driver reports it (graphicsMemorySource says how); 0 when it reports nothing.
    int graphicsMemorySize = 0;
    // "GL_NVX_gpu_memory_info" (dedicated video memory), "GLX_MESA_query_renderer" (video
    // memory), "GL_ATI_meminfo" (free texture memory when the context began: a lower bound, the
    // extension has no total), "software renderer" (a CPU rasteriser such as llvmpipe draws in
    // system memory: its size), or empty when nothing says.
    std::string graphicsMemorySource;
    // The GPU draws in system memory rather than memory of its own (as the renderer query says,
    // or a CPU rasteriser). False when unknown.
    bool unifiedMemory = false;
    int systemMemorySize = 0;     // MB, MemTotal of /proc/meminfo
    std::string operatingSystem;  // "Debian GNU/Linux 12 (bookworm) (Linux 6.1.0 x86_64)"
    std::string deviceModel;      // DMI product name, else the machine type
    std::string deviceName;       // host name
    // Two-letter code from LC_ALL, LC_MESSAGES or LANG; "en" when unset or "C".
    std::string systemLanguage;
};

// The override if one is set, else what the last graphics context found (only the OS fields
// before any context existed).
const DeviceInfo& GetDeviceInfo();
// Lets tests pose as another device; nullopt goes back to the real one.
void SetDeviceOverride(std::optional<DeviceInfo> info);

// Whether the current context can render into this colour or depth format; tried once with a
// small framebuffer, then cached.
bool SupportsRenderTargetFormat(TextureFormat format);
// The most samples a multisampled buffer of this format may have on the current context
// (GL_SAMPLES of the format, at most GL_MAX_SAMPLES), cached; 0 when it cannot be multisampled.
int MaxSamples(TextureFormat format);

namespace detail {
// Fills the OS fields.
void QuerySystem(DeviceInfo& info);
// Fills the GL fields from the current context.
void QueryGraphics(DeviceInfo& info);
void SetQueriedDevice(DeviceInfo info);
// Whether the current context has this GL extension.
bool HasExtension(const char* name);
}  // namespace detail

}  // namespace lumo::gfx
