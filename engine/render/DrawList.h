#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/gfx/Renderer.h"

namespace lumo {

class RenderableSet;
struct ProbeChoice;
namespace gfx {
class Frustum;
class Material;
class Shader;
class Texture;
}  // namespace gfx

// Which pass of each material a view draws.
struct PassSelection {
    // The LightMode tag of the pass to draw. "Forward" also takes a material's first pass when
    // that pass has no LightMode tag; other modes ("ShadowCaster", ...) need the tag.
    std::string_view lightMode = "Forward";
    // Draws every renderer with this shader instead. With a tag, a renderer is drawn only when
    // the replacement has a pass whose tag value equals that of the renderer's own pass, and
    // with that pass; without one, with the replacement's first pass.
    std::shared_ptr<gfx::Shader> replacement;
    std::string_view replacementTag;
};

// One view's draws: the visible renderers culled once, then for a pass selection sorted by
// queue, shader, pass, material, mesh and probe (transparent queues back to front), with runs of
// one mesh, material and probe drawn as one instanced draw. One culling serves any number of
// selections (forward, shadow casters, a replacement). Kept per camera; it allocates only to grow.
// A renderer whose material samples probes reflects the one nearest its bounds' centre.
// A culling that reads what the last one read (an unchanged set, frustum, eye, mask and probes)
// keeps what it saw, and a selection that does (same renderers seen, meshes, materials, probes
// and selection) keeps the last items and runs: still views test and sort nothing.
class DrawList {
public:
    DrawList();
    ~DrawList();

    // Brings the set up to date and keeps what the frustum sees of the layers in `layerMask`.
    void Cull(RenderableSet& set, const gfx::Frustum& frustum, const glm::vec3& eye,
              std::uint32_t layerMask = ~0u);
    // The same for a set already brought up to date for this view (its shadow views, say):
    // only the set's arrays are read.
    void CullCurrent(const RenderableSet& set, const gfx::Frustum& frustum, const glm::vec3& eye,
                     std::uint32_t layerMask = ~0u);
    // Lets the culled renderers that draw in runs of their own order their instances from the
    // view's eye (blended particles), before the selection reads them.
    void OrderOwnRuns(const RenderableSet& set, const glm::vec3& eye);
    // The draws of the culled renderers for one selection.
    void Select(const RenderableSet& set, const PassSelection& selection);
    // Uploads the per-object data and submits the runs, into the view begun last.
    void Submit(const RenderableSet& set);

    std::size_t ItemCount() const { return items.size(); }
    std::size_t RunCount() const { return runs.size(); }

private:
    struct Item {
        std::uint64_t key;
        std::uint32_t sequence;
        std::uint32_t renderable;
        gfx::Material* material;
        const gfx::Texture* reflection;  // the probe's cube, null for none
        std::uint32_t probe;             // small id of the cube, for the order
        std::int16_t pass;
        std::int16_t submesh;
    };
    struct Run {
        std::uint32_t firstItem;
        std::uint32_t count;
    };
    // The pass of `material` the selection draws, -1 for none.
    int ChoosePass(gfx::Material& material, const PassSelection& selection);
    gfx::Material& ReplacementMaterial(const std::shared_ptr<gfx::Shader>& shader);
    // Small numbers for the sort key, given in the order things are first seen. Renderers next
    // to each other mostly share shader and mesh: the last answer is kept.
    struct Ids {
        std::unordered_map<const void*, std::uint32_t> numbers;
        const void* last = nullptr;
        std::uint32_t lastNumber = 0;
    };
    static std::uint32_t IdOf(Ids& ids, const void* thing);

    struct Visible {
        std::uint32_t renderable;
        float distanceSquared;  // of its bounds' centre from the eye
        const gfx::Texture* reflection;
    };
    // What a culling reads.
    struct CullInputs {
        const RenderableSet* set = nullptr;  // null: nothing culled yet
        std::uint64_t changes = 0;
        std::array<glm::vec4, 6> planes{};
        glm::vec3 eye{0.0f};
        std::uint32_t layerMask = 0;
        std::vector<ProbeChoice> probes;
    };
    // Gathers the probes this culling reads, and whether what was seen last still holds.
    bool CullingHolds(const RenderableSet& set, const gfx::Frustum& frustum, const glm::vec3& eye,
                      std::uint32_t layerMask);

    // What a selection reads besides the shaders, which never change.
    struct SelectInput {
        std::uint32_t renderable;
        std::uint32_t sequence;  // tells a renderer that took another's place
        const gfx::Mesh* mesh;
        const gfx::Texture* reflection;
        float distanceSquared;
        int submeshes;
        int runInstances;  // -1 in shared runs, 0 not drawn, 1 in a run of its own
    };
    struct SelectInputs {
        const RenderableSet* set = nullptr;  // null: nothing selected yet
        std::string lightMode;
        const gfx::Shader* replacement = nullptr;
        std::string replacementTag;
        std::uint32_t materialGeneration = 0;
        std::vector<SelectInput> renderers;
        // Each renderer's by submesh, up to the first null.
        std::vector<const gfx::Material*> materials;
        bool byDistance = false;  // some draw is transparent: distances order the draws
    };
    // Gathers what this selection reads, and whether the items and runs made last still hold.
    bool SelectionHolds(const RenderableSet& set, const PassSelection& selection);
    void Remember(const RenderableSet& set, const PassSelection& selection, bool byDistance);

    std::vector<Visible> visible;
    std::vector<std::uint32_t> ownRuns;  // the visible renderers with runs of their own
    CullInputs culled;                        // what `visible` was culled from
    std::vector<ProbeChoice> gatheredProbes;  // this culling's, to compare
    SelectInputs selected;                    // what the items and runs were made from
    SelectInputs gathered;                    // this selection's lists, to compare
    std::vector<Item> items;
    std::vector<Run> runs;
    gfx::ObjectStream objects;
    Ids shaderIds, materialIds, meshIds, probeIds;
    std::unique_ptr<gfx::Material> replacement;
};

}  // namespace lumo
