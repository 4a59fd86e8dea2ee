#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/gfx/ComputeProgram.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Shader.h"
#include "engine/gfx/Texture.h"
#include "engine/gfx/detail/MultisampledScreen.h"
#include "engine/gfx/detail/NameMap.h"
#include "engine/gfx/detail/PropertySet.h"
#include "engine/gfx/detail/Resources.h"
#include "engine/gfx/detail/StateCache.h"

namespace lumo::gfx::detail {

struct PooledTarget {
    std::unique_ptr<RenderTarget> target;
    bool inUse = false;
    std::uint64_t lastUsedFrame = 0;
};

struct TargetPool {
    std::vector<PooledTarget> entries;
    std::uint64_t frame = 0;
};

// What the draw path keeps between calls: the ring of per-view uniform blocks and the
// built-in blit and draw-texture materials, made on first use.
struct RendererResources {
    unsigned viewBuffer = 0;
    int viewSlotSize = 0;
    int nextViewSlot = 0;
    // Per-object data, written round the ring and grown when a frame needs more than half.
    unsigned objectBuffer = 0;
    std::size_t objectCapacity = 0;
    std::size_t objectCursor = 0;
    std::size_t objectBytesThisFrame = 0;
    ObjectStream singleObject;  // for Draw, DrawInstanced and DrawIndirect
    // glDraw{Elements,Arrays}InstancedBaseInstanceEXT where the driver has them: a run then
    // names its first object without moving the attributes.
    void* drawElementsBaseInstance = nullptr;
    void* drawArraysBaseInstance = nullptr;
    unsigned emptyVertexArray = 0;
    // DrawQuad's corners, a ring of quads.
    unsigned quadBuffer = 0;
    unsigned quadVertexArray = 0;
    ObjectBinding quadObjects;
    int nextQuad = 0;
    std::unique_ptr<Material> blit;
    std::unique_ptr<Material> drawTexture;
    PropertySet overrides;
    // What the draws see of their reflection probe (include/Reflection.glsl), rewritten only
    // when the cube changes.
    PropertySet reflection;
    TextureHandle reflectionCube;
};

// The GL side of one graphics context: the state mirror and everything the context owns on
// the GPU. A context makes one after its GL context is current and destroys it before
// tearing that down. One exists at a time.
class Driver {
public:
    Driver();
    ~Driver();
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    static Driver* Current();
    // Throws when no graphics context exists.
    static Driver& Get();

    // Binds the screen with a viewport over all of it.
    void BindScreen();
    // The framebuffer that stands for the screen now: the multisampled one while antialiasing
    // is on, else the platform's.
    unsigned ScreenFramebuffer() const;
    // Makes or frees the multisampled screen as screenSamples and screenSamplesUsed say, with at
    // most the samples its formats allow.
    void ApplyScreenSamples();

    StateCache state;
    // The platform's framebuffer that Present shows (the window's, or a headless screen), and
    // the screen size.
    unsigned surfaceFramebuffer = 0;
    int screenWidth = 0;
    int screenHeight = 0;
    MultisampledScreen multisampledScreen;
    // The screen's MSAA as GraphicsContext::SetAntiAliasing asked for it, and whether the draws
    // use it (GraphicsContext::UseScreenSamples): the multisampled screen exists while both do.
    int screenSamples = 0;
    bool screenSamplesUsed = true;
    int maxSamples = 0;
    // Bound to samplers that were given no texture.
    std::optional<Texture> whiteTexture;
    // The other textures of samplers given none (detail::DefaultTextureName), made on first use.
    std::array<std::optional<Texture>, DEFAULT_TEXTURE_KINDS> defaultTextures;
    // Per TextureFormat: -1 not asked yet, 0 no, 1 yes.
    std::array<std::int8_t, TEXTURE_FORMAT_COUNT> renderTargetSupport{};
    // Per TextureFormat: MaxSamples, -1 not asked yet.
    std::array<int, TEXTURE_FORMAT_COUNT> maxSamplesOf{};
    TargetPool pool;
    NameMap<std::shared_ptr<Shader>> shaders;
    NameMap<std::shared_ptr<ComputeProgram>> computePrograms;
    RendererResources renderer;
};

}  // namespace lumo::gfx::detail
