/*
 * Draws meshes, blits and quads with OpenGL ES, feeding shaders from two ring buffers: a uniform
 * buffer with a block per view and a vertex buffer with an 80-byte block per object. BeginView
 * chooses the framebuffer, clears it and publishes the view's block and lights.
 * ObjectStream::Append picks each object's lights from that last view, so streams are filled after
 * it, then uploaded, then drawn run by run. Single draws go the same way through a stream of one
 * shared object. The last view and its lights are file-level state, shared by all callers.
 */
#include "engine/gfx/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>

#include <EGL/egl.h>
#include <glm/geometric.hpp>
#include <glm/packing.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/Error.h"
#include "engine/gfx/Buffer.h"
#include "engine/gfx/DeviceInfo.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Texture.h"
#include "engine/gfx/detail/Driver.h"
#include "engine/gfx/detail/GL.h"
#include "engine/gfx/detail/Program.h"
#include "engine/gfx/detail/PropertySet.h"
#include "engine/gfx/detail/Resources.h"

namespace lumo::gfx {
namespace {

// One of LumoView's lights, std140.
struct LightBlock {
    glm::vec4 position;   // w: 0 directional, 1 point, 2 spot
    glm::vec4 direction;  // the way the light travels
    glm::vec4 color;      // colour times intensity
    glm::vec4 params;     // 1 / range, cosine of the cone's half angle, 1 / cosine fade width
};

// One light's shadow map and cookie in LumoView, std140.
struct ProjectionBlock {
    glm::mat4 worldToShadow[MAX_CASCADES];
    glm::mat4 worldToCookie;
    glm::vec4 cascadeEnds;
    glm::vec4 texelSizes;
    glm::vec4 params;  // strength, bias, normal bias, soft (0 or 1)
    glm::ivec4 info;   // light index (-1: none), maps (0: unshadowed), cookie (0 or 1)
};

// The LumoView block of assets/shaders/include/Lumo.glsl, std140.
struct ViewBlock {
    glm::mat4 view;
    glm::mat4 projection;
    glm::mat4 viewProjection;
    glm::vec4 cameraPosition;
    glm::vec4 lightDirection;  // towards the light
    glm::vec4 lightColor;      // colour times intensity
    glm::vec4 ambient;
    glm::vec4 screenParams;  // viewport width, height, 1 / width, 1 / height
    glm::vec4 fogColor;
    glm::vec4 fogParams;  // mode (0: off), start, end, density
    // Only x is used, the number of valid entries in lights; the entries after them are zero.
    glm::ivec4 lightCount;
    LightBlock lights[ViewLights::MAX];
    ProjectionBlock directional;
    ProjectionBlock spot;
};

// One object as the vertex stage reads it, lumo_ObjectToWorld and lumo_ObjectPacked: the
// renderer's colour as two pairs of half floats, the number of the object's lights and their
// view indices, three bits each.
struct ObjectBlock {
    glm::mat4 objectToWorld;
    glm::uvec4 packed;
};
// The size is also the stride of the object attributes and the unit of base instances, so it has
// to match what the vertex stage reads: 64 bytes of matrix and 16 of packed integers.
static_assert(sizeof(ObjectBlock) == 80);
constexpr GLuint VIEW_BLOCK_BINDING = 0;
// The vertex buffer binding the object attributes read from, in every mesh's vertex array.
constexpr GLuint OBJECT_BINDING = ATTRIBUTE_OBJECT_FIRST;
// Room for 3276 objects of 80 bytes.
constexpr std::size_t FIRST_OBJECT_CAPACITY = 256 * 1024;
// Growth stops here: past it the ring wraps, and the driver keeps wrapped writes correct.
constexpr std::size_t LARGEST_OBJECT_CAPACITY = 64 * 1024 * 1024;
// Views written round-robin, so a view's block is not rewritten while earlier draws still
// read it.
constexpr int VIEW_SLOTS = 64;

detail::RendererResources& Resources(detail::Driver& driver) {
    detail::RendererResources& resources = driver.renderer;
    // A nonzero view buffer marks the set as made, so the GL objects are created on first use and
    // a context must be current by then.
    if (resources.viewBuffer != 0) return resources;
    GLint alignment = 256;
    glGetIntegerv(GL_UNIFORM_BUFFER_OFFSET_ALIGNMENT, &alignment);
    // Rounds the block up to the alignment that glBindBufferRange demands of offsets. With an
    // alignment of 256, a block of 1000 bytes would take a slot of 1024.
    resources.viewSlotSize =
        static_cast<int>((sizeof(ViewBlock) + alignment - 1) / alignment * alignment);
    glGenBuffers(1, &resources.viewBuffer);
    glBindBuffer(GL_UNIFORM_BUFFER, resources.viewBuffer);
    glBufferData(GL_UNIFORM_BUFFER, VIEW_SLOTS * resources.viewSlotSize, nullptr, GL_DYNAMIC_DRAW);
    // Only the name is made here; Upload gives the ring its storage through AllocateObjectRing.
    glGenBuffers(1, &resources.objectBuffer);
    if (detail::HasExtension("GL_EXT_base_instance")) {
        resources.drawElementsBaseInstance =
            reinterpret_cast<void*>(eglGetProcAddress("glDrawElementsInstancedBaseInstanceEXT"));
        resources.drawArraysBaseInstance =
            reinterpret_cast<void*>(eglGetProcAddress("glDrawArraysInstancedBaseInstanceEXT"));
        // Both entry points or neither: UseObjects tests only the one for indexed draws, so a lone
        // pointer would let a non-indexed draw call null.
        if (!resources.drawElementsBaseInstance || !resources.drawArraysBaseInstance)
            resources.drawElementsBaseInstance = resources.drawArraysBaseInstance = nullptr;
    }
    // Has no attributes enabled. Blit and DrawTexture bind it, so their shaders get no vertex data
    // from a mesh drawn before.
    glGenVertexArrays(1, &resources.emptyVertexArray);
    resources.overrides.SetOwner("Renderer::Blit / DrawTexture");
    return resources;
}

Material& BuiltIn(std::unique_ptr<Material>& material, const char* shader) {
    // Made on first use and kept by the caller's pointer, so the shader is looked up once.
    if (!material) material = std::make_unique<Material>(Shader::Find(shader));
    return *material;
}

GLenum PrimitiveMode(Topology topology) {
    switch (topology) {
        case Topology::Triangles: return GL_TRIANGLES;
        case Topology::Lines: return GL_LINES;
        case Topology::LineStrip: return GL_LINE_STRIP;
        case Topology::Points: return GL_POINTS;
        case Topology::Patches: return GL_PATCHES;
    }
    return GL_TRIANGLES;
}

void AllocateObjectRing(detail::RendererResources& resources, std::size_t capacity) {
    // Replaces the storage under the same buffer name. Vertex arrays that refer to the buffer stay
    // valid, and draws already issued still read the old storage.
    glBindBuffer(GL_ARRAY_BUFFER, resources.objectBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_DYNAMIC_DRAW);
    resources.objectCapacity = capacity;
    resources.objectCursor = 0;
}

int MainTexId() {
    // Resolved once, on the first call, to spare a name lookup on every draw.
    static const int id = Shader::PropertyToId("_MainTex");
    return id;
}

int RectId() {
    static const int id = Shader::PropertyToId("_Rect");
    return id;
}

// The property set that tells the next draw's program about its reflection cube.
const detail::PropertySet& UseReflection(detail::RendererResources& resources,
                                         const Texture* cube) {
    static const int cubeId = Shader::PropertyToId("lumo_ReflectionCube");
    static const int paramsId = Shader::PropertyToId("lumo_ReflectionParams");
    const TextureHandle handle = cube ? cube->Handle() : TextureHandle{};
    // Consecutive draws with the same cube, or with none, leave the property set untouched.
    if (handle == resources.reflectionCube) return resources.reflection;
    resources.reflectionCube = handle;
    float params[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    if (cube) {
        LUMO_CHECK(cube->Dimension() == TextureDimension::Cube,
                   "reflection texture '" + cube->Name() + "' is not a cube");
        resources.reflection.SetTexture(cubeId, handle, cube->Name());
        // x says that there is a cube and y is its last mip level: a cube with 8 mips gives (1,
        // 7). Without a cube all four stay 0.
        params[0] = 1.0f;
        params[1] = static_cast<float>(cube->MipCount() - 1);
    } else {
        resources.reflection.Remove(cubeId);
    }
    resources.reflection.SetFloats(paramsId, params, 4);
    return resources.reflection;
}

// The lights of the view begun last, for Append to choose from.
ViewLights viewLights;
// The view block published last, for changes of its matrices.
ViewBlock publishedView;
// Quads drawn round a ring of this many, so a quad is not rewritten while the GPU may read it.
constexpr int QUAD_RING = 64;

LightBlock ToBlock(const ViewLight& light) {
    // The clamp keeps the half angle below 90 degrees. A spot angle of 60 gives a half angle of
    // 30, an outer cosine of 0.866, an inner one (24 degrees) of 0.914 and so a fade scale of
    // about 21. The floors of 1e-4 below hold both reciprocals to 10000, which a range of 0 or a
    // cone of 1 degree reaches. The direction must not be zero, as it is normalised.
    const float halfAngle = glm::radians(std::clamp(light.spotAngle, 1.0f, 179.0f)) * 0.5f;
    const float outer = std::cos(halfAngle);
    // The edge fades over the outer fifth of the half angle.
    const float inner = std::cos(halfAngle * 0.8f);
    return {glm::vec4(light.position, static_cast<float>(light.kind)),
            glm::vec4(glm::normalize(light.direction), 0.0f),
            glm::vec4(light.color * light.intensity, 1.0f),
            glm::vec4(1.0f / std::max(light.range, 1e-4f), outer,
                      1.0f / std::max(inner - outer, 1e-4f), 0.0f)};
}

// The object's lights as (count, packed indices): directional first, then by intensity over
// distance from the object's origin; equals keep the view's order.
glm::uvec2 ChooseLights(const glm::vec3& at) {
    const int count = viewLights.count;
    // perObject may ask for more lights than the view has; the clamp also turns a negative request
    // into none.
    const int wanted = std::clamp(viewLights.perObject, 0, count);
    std::uint32_t packed = 0;
    // When every light is wanted there is nothing to rank, so they are listed in the view's order.
    // Three lights pack to 0 | 1 << 3 | 2 << 6 = 136.
    if (wanted == count) {
        for (int i = 0; i < count; ++i) packed |= static_cast<std::uint32_t>(i) << (3 * i);
        return {static_cast<std::uint32_t>(count), packed};
    }
    float score[ViewLights::MAX];
    for (int i = 0; i < count; ++i) {
        const ViewLight& light = viewLights.lights[i];
        // Infinity ranks a directional light above every finite score, whatever its intensity. The
        // floor on the distance avoids dividing by zero for an object placed exactly at a light.
        score[i] = light.kind == LightKind::Directional
                       ? std::numeric_limits<float>::infinity()
                       : light.intensity / std::max(glm::length(light.position - at), 1e-4f);
    }
    // Takes the best remaining light each round. With scores 0.5, infinity and 1.5 and two wanted,
    // light 1 is taken, then light 2, packed as 1 | 2 << 3 = 17. The strict comparison lets the
    // earlier light win a tie.
    for (int n = 0; n < wanted; ++n) {
        int best = -1;
        for (int i = 0; i < count; ++i)
            if (score[i] >= 0.0f && (best < 0 || score[i] > score[best])) best = i;
        // Marks the light as taken: the test for scores of at least 0 passes over it in later
        // rounds.
        score[best] = -1.0f;
        packed |= static_cast<std::uint32_t>(best) << (3 * n);
    }
    return {static_cast<std::uint32_t>(wanted), packed};
}

ProjectionBlock ToBlock(const LightProjection& projection, int lightCount) {
    ProjectionBlock block{};
    // The projection names its light by index in the view's list. An index outside the clamped
    // list is published as -1 with everything else zero.
    const bool present = projection.light >= 0 && projection.light < lightCount;
    if (!present) {
        block.info = glm::ivec4(-1, 0, 0, 0);
        return block;
    }
    // Without a shadow map the count is 0, which the shader reads as unshadowed; with one, at
    // least one cascade is reported even if the caller left the count at 0.
    const int maps =
        projection.shadowMap ? std::clamp(projection.cascadeCount, 1, MAX_CASCADES) : 0;
    for (int i = 0; i < MAX_CASCADES; ++i) block.worldToShadow[i] = projection.worldToShadow[i];
    block.worldToCookie = projection.worldToCookie;
    block.cascadeEnds = projection.cascadeEnds;
    block.texelSizes = projection.texelSizes;
    block.params = glm::vec4(projection.strength, projection.bias, projection.normalBias,
                             projection.soft ? 1.0f : 0.0f);
    block.info = glm::ivec4(projection.light, maps, projection.cookie ? 1 : 0, 0);
    return block;
}

// The samplers of include/Lighting.glsl are globals: every receiving program reads them.
void PublishTexture(int id, const Texture* texture) {
    detail::PropertySet& globals = detail::GlobalProperties();
    // The globals are written only when the texture changes. A null texture removes the entry, so
    // a view without a shadow map or cookie does not keep the one an earlier view published.
    const detail::PropertyValue* held = globals.Find(id);
    if (!texture) {
        if (held) globals.Remove(id);
    } else if (!held || held->texture != texture->Handle()) {
        globals.SetTexture(id, texture->Handle(), texture->Name());
    }
}

void PublishProjections(const ViewProjections& projections, int lightCount) {
    // The same range test as in ToBlock, so the samplers and the block agree: a projection
    // published with light index -1 has its textures taken out as well.
    const auto shown = [lightCount](const LightProjection& projection, const Texture* texture) {
        return projection.light >= 0 && projection.light < lightCount ? texture : nullptr;
    };
    static const int directionalShadowMap = Shader::PropertyToId("lumo_DirectionalShadowMap");
    static const int directionalCookie = Shader::PropertyToId("lumo_DirectionalCookie");
    static const int spotShadowMap = Shader::PropertyToId("lumo_SpotShadowMap");
    static const int spotCookie = Shader::PropertyToId("lumo_SpotCookie");
    const LightProjection& directional = projections.directional;
    const LightProjection& spot = projections.spot;
    PublishTexture(directionalShadowMap, shown(directional, directional.shadowMap));
    PublishTexture(directionalCookie, shown(directional, directional.cookie));
    PublishTexture(spotShadowMap, shown(spot, spot.shadowMap));
    PublishTexture(spotCookie, shown(spot, spot.cookie));
}

// Puts publishedView in the next slot of the ring and binds it for the draws that follow.
void PublishView(detail::RendererResources& resources) {
    // Slots follow each other at viewSlotSize bytes: with 1024-byte slots, slot 3 starts at 3072,
    // and slot 63 is followed by slot 0.
    const GLintptr offset = static_cast<GLintptr>(resources.nextViewSlot) * resources.viewSlotSize;
    resources.nextViewSlot = (resources.nextViewSlot + 1) % VIEW_SLOTS;
    // Has to come before the write: binding a range also binds the buffer to the general uniform
    // target, which glBufferSubData writes through.
    glBindBufferRange(GL_UNIFORM_BUFFER, VIEW_BLOCK_BINDING, resources.viewBuffer, offset,
                      sizeof(ViewBlock));
    glBufferSubData(GL_UNIFORM_BUFFER, offset, sizeof(ViewBlock), &publishedView);
}

}  // namespace

void Renderer::BeginView(const ViewDesc& view) {
    detail::Driver& driver = detail::Driver::Get();
    detail::RendererResources& resources = Resources(driver);
    // The screen's size, replaced below when the view has a target.
    glm::ivec2 size(driver.screenWidth, driver.screenHeight);
    if (view.target) {
        view.target->MakeActive();
        size = {view.target->Width(), view.target->Height()};
    } else {
        // Only the framebuffer is bound here, as the viewport is set just below for both cases.
        driver.state.BindFramebuffer(driver.ScreenFramebuffer());
    }
    // A width or height of 0 or less asks for the whole target; the default must not reach
    // screenParams, which divides by both.
    const bool whole = view.viewport.z <= 0 || view.viewport.w <= 0;
    const glm::ivec4 viewport = whole ? glm::ivec4(0, 0, size.x, size.y) : view.viewport;
    driver.state.SetViewport(viewport);

    const auto flags = static_cast<std::uint8_t>(view.clear);
    const bool clearColor = flags & static_cast<std::uint8_t>(ClearFlags::Color);
    const bool clearDepth = flags & static_cast<std::uint8_t>(ClearFlags::Depth);
    const bool partial = viewport != glm::ivec4(0, 0, size.x, size.y);
    // glClear ignores the viewport but obeys the scissor box, so a view covering part of the
    // target needs one to leave the rest alone, as in split screen. It is switched off after the
    // clear, or later draws would be clipped to this view.
    if ((clearColor || clearDepth) && partial) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(viewport.x, viewport.y, viewport.z, viewport.w);
    }
    driver.state.Clear(clearColor, clearDepth, view.clearColor);
    if ((clearColor || clearDepth) && partial) glDisable(GL_SCISSOR_TEST);

    ViewBlock& block = publishedView;
    block.view = view.view;
    block.projection = view.projection;
    block.viewProjection = view.projection * view.view;
    // The inverse of the view matrix takes camera space to world space, so its last column is the
    // camera's position.
    block.cameraPosition = glm::vec4(glm::vec3(glm::inverse(view.view)[3]), 1.0f);
    // Negated to point towards the light, whereas the direction in a LightBlock keeps the way the
    // light travels. The vector must not be zero.
    block.lightDirection = glm::vec4(-glm::normalize(view.light.direction), 0.0f);
    block.lightColor = glm::vec4(view.light.color * view.light.intensity, 1.0f);
    block.ambient = glm::vec4(view.light.ambient, 1.0f);
    block.screenParams = glm::vec4(viewport.z, viewport.w, 1.0f / viewport.z, 1.0f / viewport.w);
    block.fogColor = view.fog.color;
    block.fogParams = glm::vec4(view.fog.enabled ? static_cast<float>(view.fog.mode) : 0.0f,
                                view.fog.start, view.fog.end, view.fog.density);
    viewLights = view.lights;
    // Clamped in the copy before anything indexes by it: the block's lights, the projections and
    // ChooseLights all rely on this count fitting the array.
    viewLights.count = std::clamp(viewLights.count, 0, ViewLights::MAX);
    block.lightCount = glm::ivec4(viewLights.count, 0, 0, 0);
    // The block still holds the previous view's lights, so the slots past the count are
    // overwritten with zeros.
    for (int i = 0; i < ViewLights::MAX; ++i)
        block.lights[i] = i < viewLights.count ? ToBlock(viewLights.lights[i]) : LightBlock{};
    block.directional = ToBlock(view.projections.directional, viewLights.count);
    block.spot = ToBlock(view.projections.spot, viewLights.count);
    PublishProjections(view.projections, viewLights.count);
    // Comes last because it copies the whole block to the GPU; a field set after it would reach
    // only a later publication.
    PublishView(resources);
}

// Refers to the shared block, so the value changes with the next BeginView or SetViewMatrices;
// copy it to restore it later.
const glm::mat4& Renderer::ViewMatrix() { return publishedView.view; }

const glm::mat4& Renderer::ProjectionMatrix() { return publishedView.projection; }

// Changes the matrices and the camera position only: lights, fog, viewport and clear stay as
// BeginView left them. The block goes to a new slot of the ring, so draws already issued keep
// their own matrices.
void Renderer::SetViewMatrices(const glm::mat4& view, const glm::mat4& projection) {
    detail::RendererResources& resources = Resources(detail::Driver::Get());
    publishedView.view = view;
    publishedView.projection = projection;
    publishedView.viewProjection = projection * view;
    publishedView.cameraPosition = glm::vec4(glm::vec3(glm::inverse(view)[3]), 1.0f);
    PublishView(resources);
}

// The upload position is not reset, so a stream filled again must be uploaded again before it is
// drawn.
void ObjectStream::Clear() {
    bytes.clear();
    runs.clear();
}

// Step 1 gives each instance its own object. The instance count is then the number of objects
// appended, and the 0 passed here is not read.
int ObjectStream::BeginRun() { return BeginRun(1, 0); }

// Step 0 makes all instances read the same object, so one Append is enough and the instance count
// has to be given here.
int ObjectStream::BeginSharedRun(int instances) { return BeginRun(0, instances); }

int ObjectStream::BeginRun(int step, int instances) {
    // A run records where its bytes begin. Since Append adds to the last run only, starting a new
    // run ends the one before and keeps each run's objects contiguous.
    runs.push_back({bytes.size(), 0, step, instances});
    return static_cast<int>(runs.size()) - 1;
}

void ObjectStream::Append(const glm::mat4& objectToWorld, const glm::vec4& color) {
    // A run must have been begun, as back() on an empty list is undefined.
    Run& run = runs.back();
    // The fourth column is the object's origin in world space. The lights are fixed here, so a
    // later change of view does not alter them.
    const glm::uvec2 lights = ChooseLights(glm::vec3(objectToWorld[3]));
    // Each pair of channels becomes one integer with the first in the low half: red 1 and green
    // 0.5 give 0x38003C00. Half floats let colours go above 1.
    const ObjectBlock block{objectToWorld,
                            {glm::packHalf2x16(glm::vec2(color.r, color.g)),
                             glm::packHalf2x16(glm::vec2(color.b, color.a)), lights.x, lights.y}};
    const std::size_t at = bytes.size();
    bytes.resize(at + sizeof block);
    std::memcpy(&bytes[at], &block, sizeof block);
    ++run.count;
}

void ObjectStream::Upload() {
    detail::Driver& driver = detail::Driver::Get();
    detail::RendererResources& resources = Resources(driver);
    const std::size_t size = bytes.size();
    // Whole objects from the ring's start, so that a base instance can name any of them.
    constexpr std::size_t OBJECT = sizeof(ObjectBlock);
    std::size_t at = (resources.objectCursor + OBJECT - 1) / OBJECT * OBJECT;
    if (at + size > resources.objectCapacity) {
        // Wrapping over data the GPU may still read from this frame: grow instead.
        const std::size_t needed = resources.objectBytesThisFrame + size;
        // Doubles until this frame's bytes fill at most half the ring. With 256 KiB, 200 KiB used
        // this frame and 100 KiB to add, 300 KiB are needed and the ring grows to 1 MiB. The
        // second condition ignores the limit, so that one stream always fits whole.
        std::size_t capacity = std::max(resources.objectCapacity, FIRST_OBJECT_CAPACITY);
        while ((needed > capacity / 2 && capacity < LARGEST_OBJECT_CAPACITY) || size > capacity)
            capacity *= 2;
        // If the capacity is already enough, the ring simply wraps to its start. Below the size
        // limit this frame's data then takes at most half of it, so the new bytes do not land on
        // those written this frame.
        if (capacity != resources.objectCapacity) AllocateObjectRing(resources, capacity);
        at = 0;
    }
    glBindBuffer(GL_ARRAY_BUFFER, resources.objectBuffer);
    if (size > 0)
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(at), static_cast<GLsizeiptr>(size),
                        bytes.data());
    // DrawRun adds each run's own offset to this.
    uploadedAt = at;
    resources.objectCursor = at + size;
    resources.objectBytesThisFrame += size;
}

// A single instance at the given matrix.
void Renderer::Draw(const Mesh& mesh, Material& material, int pass, const glm::mat4& model) {
    DrawInstanced(mesh, material, pass, model, 1);
}

void Renderer::Submit(detail::Driver& driver, const Mesh& mesh, std::uint32_t first,
                      std::uint32_t count, Material& material, int pass, int instances,
                      unsigned baseInstance) {
    // Above 0 only for a pass with tessellation: the number of vertices in a patch.
    const int patchSize = material.GetShader().PassPatchSize(pass);
    const Topology topology = mesh.GetTopology();
    // Triangles are patches of three, so one mesh serves a tessellated pass and a plain one.
    const bool patches =
        topology == Topology::Patches || (patchSize == 3 && topology == Topology::Triangles);
    LUMO_CHECK((patchSize > 0) == patches,
               "mesh '" + mesh.Name() + "' and shader '" + material.GetShader().Name() +
                   "' pass '" + material.GetShader().PassName(pass) +
                   (patchSize > 0 ? "': a tessellated pass draws patch meshes (or triangles as "
                                    "patches of 3) only"
                                  : "': patch meshes need a pass with tessellation"));
    // The patch size is global GL state, so it is set for every tessellated draw.
    if (patchSize > 0) glPatchParameteri(GL_PATCH_VERTICES, patchSize);
    const GLenum mode = patches ? GL_PATCHES : PrimitiveMode(topology);
    const auto total = static_cast<GLsizei>(count);
    if (mesh.IsIndexed()) {
        const bool narrow = mesh.GetIndexFormat() == IndexFormat::UInt16;
        // GL wants a byte offset into the index buffer, while first counts indices: index 6 is at
        // byte 12 with 16-bit indices and at 24 with 32-bit ones.
        const std::uintptr_t offset =
            first * (narrow ? sizeof(std::uint16_t) : sizeof(std::uint32_t));
        const GLenum type = narrow ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
        const auto* indices = reinterpret_cast<const void*>(offset);
        // Zero takes the core call, which works without the extension. DrawRun passes another
        // value only when UseObjects found the extension's entry points loaded, so the casts below
        // have a function to call.
        if (baseInstance == 0)
            glDrawElementsInstanced(mode, total, type, indices, instances);
        else
            reinterpret_cast<PFNGLDRAWELEMENTSINSTANCEDBASEINSTANCEEXTPROC>(
                driver.renderer.drawElementsBaseInstance)(mode, total, type, indices, instances,
                                                          baseInstance);
    } else if (baseInstance == 0) {
        glDrawArraysInstanced(mode, static_cast<GLint>(first), total, instances);
    } else {
        reinterpret_cast<PFNGLDRAWARRAYSINSTANCEDBASEINSTANCEEXTPROC>(
            driver.renderer.drawArraysBaseInstance)(mode, static_cast<GLint>(first), total,
                                                    instances, baseInstance);
    }
}

// Binds the mesh's vertex array with its object attributes at `offset` bytes into the ring, one
// object per instance (step 1) or one for every instance (step 0), and returns the base instance
// the draw passes. With base instances a run only names its first object, so runs drawn one
// after another change no GL state; without, each moves the attributes.
unsigned Renderer::UseObjects(detail::Driver& driver, unsigned vertexArray,
                              detail::ObjectBinding& bound, std::size_t offset, int step) {
    detail::RendererResources& resources = Resources(driver);
    // Comes first because the attribute formats and the buffer binding set below are recorded in
    // the bound vertex array.
    driver.state.BindVertexArray(vertexArray);
    // The formats stay the same for the life of a vertex array, so they are set once; later calls
    // move only the buffer binding.
    if (!bound.attached) {
        // A matrix attribute takes four consecutive locations, one per column, at bytes 0, 16, 32
        // and 48 of the block.
        for (GLuint column = 0; column < 4; ++column) {
            const GLuint location = ATTRIBUTE_OBJECT_FIRST + column;
            glEnableVertexAttribArray(location);
            glVertexAttribFormat(location, 4, GL_FLOAT, GL_FALSE, column * sizeof(glm::vec4));
            glVertexAttribBinding(location, OBJECT_BINDING);
        }
        const GLuint packed = ATTRIBUTE_OBJECT_FIRST + 4;
        glEnableVertexAttribArray(packed);
        // The integer variant passes the bits through unchanged; the plain one would convert them
        // to floats and ruin the packed values.
        glVertexAttribIFormat(packed, 4, GL_UNSIGNED_INT, offsetof(ObjectBlock, packed));
        glVertexAttribBinding(packed, OBJECT_BINDING);
        // Moves on one object per instance rather than per vertex.
        glVertexBindingDivisor(OBJECT_BINDING, 1);
    }
    // A shared object is left out: its stride is 0, so it has to be bound at its own offset.
    const bool named = step != 0 && resources.drawElementsBaseInstance;
    const std::size_t at = named ? 0 : offset;
    // A stride of 0 in glBindVertexBuffer keeps every instance on the same bytes; it does not mean
    // tightly packed, as it does in glVertexAttribPointer.
    const int stride = step == 0 ? 0 : static_cast<int>(sizeof(ObjectBlock));
    if (!bound.attached || bound.offset != at || bound.stride != stride) {
        glBindVertexBuffer(OBJECT_BINDING, resources.objectBuffer, static_cast<GLintptr>(at),
                           stride);
        bound = {true, at, stride};
    }
    // An object at byte 240 is base instance 3. The division is exact because Upload places
    // streams at whole multiples of the block size.
    return named ? static_cast<unsigned>(offset / sizeof(ObjectBlock)) : 0;
}

// Binds the pass and the mesh with one object that every instance of the next draw shares.
void Renderer::BindSharedObject(detail::Driver& driver, unsigned vertexArray,
                                detail::ObjectBinding& bound, Material& material, int pass,
                                const glm::mat4& model) {
    // One scratch stream serves all single draws, each of which takes a fresh 80 bytes of the
    // ring. Upload has to run before UseObjects, which needs the position it sets.
    ObjectStream& single = Resources(driver).singleObject;
    single.Clear();
    single.BeginRun(0, 1);
    single.Append(model, glm::vec4(1.0f));
    single.Upload();
    // Single draws have no reflection cube; passing null takes out the one a previous run may have
    // set.
    material.Bind(pass, &UseReflection(Resources(driver), nullptr));
    UseObjects(driver, vertexArray, bound, single.uploadedAt, 0);
}

void Renderer::DrawInstanced(const Mesh& mesh, Material& material, int pass, const glm::mat4& model,
                             int instances) {
    detail::Driver& driver = detail::Driver::Get();
    BindSharedObject(driver, mesh.vertexArray, mesh.objects, material, pass, model);
    // Covers the whole mesh, regardless of its submeshes. All instances share the model matrix, so
    // only the shader can tell them apart.
    const auto whole =
        static_cast<std::uint32_t>(mesh.IsIndexed() ? mesh.IndexCount() : mesh.VertexCount());
    Submit(driver, mesh, 0, whole, material, pass, instances, 0);
}

void Renderer::DrawIndirect(const Mesh& mesh, Material& material, int pass, const glm::mat4& model,
                            const Buffer& commands, std::size_t offset) {
    LUMO_CHECK(commands.Target() == BufferTarget::Indirect,
               "DrawIndirect: buffer '" + commands.Name() + "' is not an indirect buffer");
    // This path does not go through Submit, which sets the patch size.
    LUMO_CHECK(mesh.GetTopology() != Topology::Patches,
               "DrawIndirect: mesh '" + mesh.Name() + "' is made of patches");
    // The command layouts GL defines: 20 bytes for an indexed draw and 16 for a plain one. In a
    // buffer of 40 bytes, indexed commands fit at 0 and 20, while offset 24 is refused because 24
    // + 20 goes past the end.
    const std::size_t size = mesh.IsIndexed() ? 5 * sizeof(GLuint) : 4 * sizeof(GLuint);
    LUMO_CHECK(offset % sizeof(GLuint) == 0 && offset + size <= commands.Size(),
               "DrawIndirect: no whole command at byte " + std::to_string(offset) + " of buffer '" +
                   commands.Name() + "'");
    detail::Driver& driver = detail::Driver::Get();
    BindSharedObject(driver, mesh.vertexArray, mesh.objects, material, pass, model);
    const detail::BufferSlot* slot = detail::Buffers().Find(commands.Handle());
    LUMO_CHECK(slot, "DrawIndirect: buffer '" + commands.Name() + "' was destroyed");
    glBindBuffer(GL_DRAW_INDIRECT_BUFFER, slot->name);
    const GLenum mode = PrimitiveMode(mesh.GetTopology());
    // With an indirect buffer bound, GL takes this pointer as a byte offset into it.
    const auto* at = reinterpret_cast<const void*>(offset);
    if (mesh.IsIndexed())
        glDrawElementsIndirect(
            mode,
            mesh.GetIndexFormat() == IndexFormat::UInt16 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT, at);
    else
        glDrawArraysIndirect(mode, at);
    glBindBuffer(GL_DRAW_INDIRECT_BUFFER, 0);
}

void Renderer::DrawRun(const Mesh& mesh, int submesh, Material& material, int pass,
                       const ObjectStream& stream, int run, const Texture* reflection) {
    detail::Driver& driver = detail::Driver::Get();
    // Throws for an index that no BeginRun returned. The stream must have been uploaded since it
    // was last filled, or uploadedAt points at other data.
    const ObjectStream::Run& objects = stream.runs.at(run);
    // Skips the material and vertex array changes for a run without objects; the later test does
    // the same for a shared run of zero instances.
    if (objects.count == 0) return;
    material.Bind(pass, &UseReflection(Resources(driver), reflection));
    const unsigned baseInstance = UseObjects(driver, mesh.vertexArray, mesh.objects,
                                             stream.uploadedAt + objects.offset, objects.step);
    const int instances = objects.step == 0 ? objects.instances : objects.count;
    if (instances == 0) return;
    const SubMesh& range = mesh.GetSubMesh(submesh);
    Submit(driver, mesh, range.first, range.count, material, pass, instances, baseInstance);
}

void Renderer::Blit(const Texture& source, RenderTarget* destination, Material* material, int pass,
                    const glm::ivec4& viewport) {
    detail::Driver& driver = detail::Driver::Get();
    detail::RendererResources& resources = Resources(driver);
    // Sampling a texture while drawing into it is undefined in GL.
    LUMO_CHECK(!destination || !destination->RendersInto(source.Handle()),
               "Blit: render target '" + destination->Name() + "' cannot be its own source");
    if (destination)
        destination->MakeActive();
    else
        driver.BindScreen();
    // After the binding, because MakeActive sets a viewport over the whole target.
    if (viewport.z > 0 && viewport.w > 0) driver.state.SetViewport(viewport);
    Material& through = material ? *material : BuiltIn(resources.blit, "Blit");
    // The source goes into the renderer's own override set, so the caller's material is not
    // changed.
    resources.overrides.SetTexture(MainTexId(), source.Handle(), source.Name());
    through.Bind(pass, &resources.overrides);
    driver.state.BindVertexArray(resources.emptyVertexArray);
    // One triangle without vertex data: the shader, a caller's own included, has to work out the
    // corners from the vertex number.
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

void Renderer::DrawTexture(const glm::vec4& pixelRect, const Texture& texture, Material* material) {
    detail::Driver& driver = detail::Driver::Get();
    detail::RendererResources& resources = Resources(driver);
    // The rectangle is in pixels of the current viewport, so this draws into whatever framebuffer
    // and viewport the last call left bound.
    const glm::ivec4& viewport = driver.state.Viewport();
    // Pixels to device units, which span 2 across the viewport. In one of 200 by 100, the
    // rectangle (0, 0, 50, 50) gives left -1, bottom 0, right -0.5 and top 1; y flips because
    // pixels count down from the top.
    const glm::vec2 scale(2.0f / viewport.z, 2.0f / viewport.w);
    // Normalised device corners (left, bottom, right, top) of a rectangle given from top-left.
    const glm::vec4 rect(pixelRect.x * scale.x - 1.0f, 1.0f - (pixelRect.y + pixelRect.w) * scale.y,
                         (pixelRect.x + pixelRect.z) * scale.x - 1.0f,
                         1.0f - pixelRect.y * scale.y);
    Material& through = material ? *material : BuiltIn(resources.drawTexture, "DrawTexture");
    resources.overrides.SetTexture(MainTexId(), texture.Handle(), texture.Name());
    resources.overrides.SetFloats(RectId(), glm::value_ptr(rect), 4);
    through.Bind(0, &resources.overrides);
    driver.state.BindVertexArray(resources.emptyVertexArray);
    // Four vertices without vertex data, placed by the shader from _Rect.
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

void Renderer::DrawQuad(const std::array<glm::vec3, 4>& corners, Material& material, int pass) {
    detail::Driver& driver = detail::Driver::Get();
    detail::RendererResources& resources = Resources(driver);
    // Made on the first quad. glVertexAttribPointer records the array buffer bound at that moment,
    // so the quad buffer is bound before it.
    if (resources.quadVertexArray == 0) {
        glGenBuffers(1, &resources.quadBuffer);
        glGenVertexArrays(1, &resources.quadVertexArray);
        driver.state.BindVertexArray(resources.quadVertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, resources.quadBuffer);
        glBufferData(GL_ARRAY_BUFFER, QUAD_RING * sizeof corners, nullptr, GL_DYNAMIC_DRAW);
        glEnableVertexAttribArray(ATTRIBUTE_POSITION);
        glVertexAttribPointer(ATTRIBUTE_POSITION, 3, GL_FLOAT, GL_FALSE, sizeof(glm::vec3),
                              nullptr);
    }
    // The identity matrix leaves the corners as they are, so they are given in world space.
    BindSharedObject(driver, resources.quadVertexArray, resources.quadObjects, material, pass,
                     glm::mat4(1.0f));
    // Slot 5 holds bytes 240 to 287 and is drawn from vertex 20, as a quad is four positions of 12
    // bytes.
    const int slot = resources.nextQuad;
    resources.nextQuad = (slot + 1) % QUAD_RING;
    driver.state.BindVertexArray(resources.quadVertexArray);
    // Bound again because the upload of the shared object left the object ring as the array
    // buffer, and the corners would be written into that.
    glBindBuffer(GL_ARRAY_BUFFER, resources.quadBuffer);
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(slot * sizeof corners), sizeof corners,
                    corners.data());
    // The fan makes triangles 0-1-2 and 0-2-3, so the corners must follow the quad's edge in
    // order.
    glDrawArrays(GL_TRIANGLE_FAN, slot * 4, 4);
}

}  // namespace lumo::gfx
