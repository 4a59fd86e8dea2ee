/*
 * Turns the renderables a view can see into sorted runs of draws and submits them. Culling fills
 * `visible` and `ownRuns`, Select makes one item per drawn submesh, sorts the items and joins
 * equal neighbours into runs, and Submit uploads the object data and draws run by run. Culling and
 * selection each remember their inputs and keep their last result while these are unchanged. The
 * calls must come in that order and with the same set, because the lists hold indices into it.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <bit>

#include <glm/geometric.hpp>

#include "engine/gfx/Frustum.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/Shader.h"
#include "engine/gfx/RenderState.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ReflectionProbe.h"
#include "engine/render/RenderableSet.h"

namespace lumo {
namespace {

constexpr std::string_view LIGHT_MODE = "LightMode";
constexpr std::string_view FORWARD = "Forward";
// Entries ahead whose loads start early in loops over renderers.
constexpr std::size_t PREFETCH_AHEAD = 8;

// Queue in the top 16 bits. Opaque queues then group by shader (12 bits), pass (4), material
// (16), mesh (12) and submesh (4) to change the least state; transparent ones go far to near.
// Ids past their width only group less well: runs compare the real pointers.
std::uint64_t SortKey(int queue, std::uint32_t shader, int pass, std::uint32_t material,
                      std::uint32_t mesh, int submesh, float distanceSquared) {
    // Below the queue, an opaque key has the shader from bit 36, pass from 32, material from 16,
    // mesh from 4 and submesh from 0. Shader 2, pass 1, material 3, mesh 5, submesh 0 give
    // 0x2100030050.
    const auto q = static_cast<std::uint64_t>(std::clamp(queue, 0, 0xffff)) << 48;
    // The bits of non-negative floats rise with their value, so inverting them sorts the farthest
    // first. Squared distance 4 is 0x40800000, inverted 0xBF7FFFFF; 1 is 0x3F800000, inverted
    // 0xC07FFFFF, which is larger and so draws later.
    if (queue >= gfx::TRANSPARENT_QUEUE)
        return q |
               static_cast<std::uint64_t>(~std::bit_cast<std::uint32_t>(distanceSquared)) << 16 |
               (material & 0xffff);
    return q | static_cast<std::uint64_t>(shader & 0xfff) << 36 |
           static_cast<std::uint64_t>(pass & 0xf) << 32 |
           static_cast<std::uint64_t>(material & 0xffff) << 16 | (mesh & 0xfff) << 4 |
           (static_cast<std::uint32_t>(submesh) & 0xf);
}

}  // namespace

DrawList::DrawList() = default;
DrawList::~DrawList() = default;

// Numbers things from 0 in the order they are first seen and keeps the number for later calls.
// Remembering the last one skips the map lookup when neighbours share a shader, material or mesh.
std::uint32_t DrawList::IdOf(Ids& ids, const void* thing) {
    if (thing != ids.last) {
        ids.lastNumber =
            ids.numbers.try_emplace(thing, static_cast<std::uint32_t>(ids.numbers.size()))
                .first->second;
        ids.last = thing;
    }
    return ids.lastNumber;
}

// Returns a negative index when the material has no pass for the light mode. Only Forward has a
// fallback: pass 0 serves if it has no LightMode tag at all, but not if it is tagged for another
// mode.
int DrawList::ChoosePass(gfx::Material& material, const PassSelection& selection) {
    const gfx::Shader& shader = material.GetShader();
    const int tagged = shader.FindPassByTag(LIGHT_MODE, selection.lightMode);
    if (tagged >= 0 || selection.lightMode != FORWARD) return tagged;
    return shader.PassTag(0, LIGHT_MODE).empty() ? 0 : -1;
}

// One material is kept, for the last replacement shader. Making a new one destroys the old, which
// earlier items may point to, so Select clears the items before calling this.
gfx::Material& DrawList::ReplacementMaterial(const std::shared_ptr<gfx::Shader>& shader) {
    if (!replacement || &replacement->GetShader() != shader.get())
        replacement = std::make_unique<gfx::Material>(shader);
    return *replacement;
}

void DrawList::Cull(RenderableSet& set, const gfx::Frustum& frustum, const glm::vec3& eye,
                    std::uint32_t layerMask) {
    set.Refresh();
    CullCurrent(set, frustum, eye, layerMask);
}

// Compares exactly, so the slightest camera move culls again. The swap stores the fresh probe
// choices whether or not the rest holds, which is why CullCurrent does not store them itself.
bool DrawList::CullingHolds(const RenderableSet& set, const gfx::Frustum& frustum,
                            const glm::vec3& eye, std::uint32_t layerMask) {
    ReflectionProbe::GatherChoices(gatheredProbes);
    const bool holds = culled.set == &set && culled.changes == set.Changes() &&
                       culled.planes == frustum.Planes() && culled.eye == eye &&
                       culled.layerMask == layerMask && culled.probes == gatheredProbes;
    std::swap(culled.probes, gatheredProbes);
    return holds;
}

void DrawList::CullCurrent(const RenderableSet& set, const gfx::Frustum& frustum,
                           const glm::vec3& eye, std::uint32_t layerMask) {
    if (CullingHolds(set, frustum, eye, layerMask)) return;
    // Stays forgotten if this throws half way.
    culled.set = nullptr;
    visible.clear();
    ownRuns.clear();
    for (std::size_t i = 0; i < set.Size(); ++i) {
        // Whatever passes has a mesh, and the later steps dereference it without checking.
        if (!set.meshes[i] || !(set.layerBits[i] & layerMask) ||
            !frustum.Intersects(set.worldBounds[i]))
            continue;
        // Squared distance orders the same as distance and needs no root.
        const glm::vec3 toEye = set.worldBounds[i].center - eye;
        const ReflectionProbe* probe = ReflectionProbe::Nearest(set.worldBounds[i].center);
        visible.push_back({static_cast<std::uint32_t>(i), glm::dot(toEye, toEye),
                           probe ? probe->Texture() : nullptr});
        if (set.renderers[i]->ownRunInstances >= 0) ownRuns.push_back(static_cast<std::uint32_t>(i));
    }
    // Set only once the lists are complete, as this pointer is what lets the next call reuse them.
    culled.set = &set;
    culled.changes = set.Changes();
    culled.planes = frustum.Planes();
    culled.eye = eye;
    culled.layerMask = layerMask;
}

// Separate from culling so that it runs for every view, even when CullCurrent kept its lists.
void DrawList::OrderOwnRuns(const RenderableSet& set, const glm::vec3& eye) {
    for (const std::uint32_t i : ownRuns) set.renderers[i]->OrderForView(eye);
}

// Gathers what Select would read from the visible renderers and compares it with the last
// selection's input, which costs less than choosing passes and sorting again. Transforms and
// colours are left out because Submit reads them fresh.
bool DrawList::SelectionHolds(const RenderableSet& set, const PassSelection& selection) {
    gathered.renderers.clear();
    gathered.materials.clear();
    for (std::size_t v = 0; v < visible.size(); ++v) {
        // Renderers lie all over the heap, their material lists too: the renderer two steps
        // ahead loads while the list of the one a step ahead does.
        if (v + 2 * PREFETCH_AHEAD < visible.size())
            __builtin_prefetch(
                &set.renderers[visible[v + 2 * PREFETCH_AHEAD].renderable]->sharedMaterials);
        if (v + PREFETCH_AHEAD < visible.size())
            __builtin_prefetch(
                set.renderers[visible[v + PREFETCH_AHEAD].renderable]->sharedMaterials.data());
        const auto [i, distanceSquared, probeCube] = visible[v];
        const gfx::Mesh* mesh = set.meshes[i];
        const MeshRenderer& renderer = *set.renderers[i];
        // Select only asks whether the count is negative, zero or positive, so it is clamped:
        // going from 5 instances to 9 keeps the selection, and Submit reads the real count.
        gathered.renderers.push_back({i, set.sequences[i], mesh, probeCube, distanceSquared,
                                      mesh->SubMeshCount(),
                                      std::clamp(renderer.ownRunInstances, -1, 1)});
        for (int submesh = 0; submesh < mesh->SubMeshCount(); ++submesh) {
            const gfx::Material* material = renderer.MaterialFor(submesh);
            gathered.materials.push_back(material);
            // Stops where Select stops; the null stays in the list so that a material appearing
            // there counts as a change.
            if (!material) break;
        }
    }
    // Distance matters only if the last selection had an item in a transparent queue. With opaque
    // items alone, the camera can move and keep the selection as long as the same renderers stay
    // visible.
    const auto same = [byDistance = selected.byDistance](const SelectInput& a,
                                                         const SelectInput& b) {
        return a.renderable == b.renderable && a.sequence == b.sequence && a.mesh == b.mesh &&
               a.reflection == b.reflection && a.submeshes == b.submeshes &&
               a.runInstances == b.runInstances &&
               (!byDistance || a.distanceSquared == b.distanceSquared);
    };
    const bool holds = selected.set == &set && selected.lightMode == selection.lightMode &&
                       selected.replacement == selection.replacement.get() &&
                       selected.replacementTag == selection.replacementTag &&
                       selected.materialGeneration == gfx::Material::Generation() &&
                       gathered.materials == selected.materials &&
                       std::equal(gathered.renderers.begin(), gathered.renderers.end(),
                                  selected.renderers.begin(), selected.renderers.end(), same);
    // Swapped even on a mismatch: the new input then belongs to the selection Select is about to
    // build, and the old vectors lend their storage to the next gathering.
    std::swap(gathered.renderers, selected.renderers);
    std::swap(gathered.materials, selected.materials);
    return holds;
}

// Completes what SelectionHolds has already swapped in. Call it last, since setting the set marks
// the selection as reusable.
void DrawList::Remember(const RenderableSet& set, const PassSelection& selection, bool byDistance) {
    selected.set = &set;
    selected.lightMode = selection.lightMode;
    selected.replacement = selection.replacement.get();
    selected.replacementTag = selection.replacementTag;
    selected.materialGeneration = gfx::Material::Generation();
    selected.byDistance = byDistance;
}

void DrawList::Select(const RenderableSet& set, const PassSelection& selection) {
    if (SelectionHolds(set, selection)) return;
    // Stays forgotten if this throws half way.
    selected.set = nullptr;
    items.clear();
    bool byDistance = false;
    gfx::Material* replacing =
        selection.replacement ? &ReplacementMaterial(selection.replacement) : nullptr;
    static const int reflectionId = gfx::Shader::PropertyToId("lumo_ReflectionCube");
    for (const auto [i, distanceSquared, probeCube] : visible) {
        const gfx::Mesh* mesh = set.meshes[i];
        const MeshRenderer& renderer = *set.renderers[i];
        // A renderer with its own run of no instances has nothing to draw.
        if (renderer.ownRunInstances == 0) continue;
        for (int submesh = 0; submesh < mesh->SubMeshCount(); ++submesh) {
            gfx::Material* material = renderer.MaterialFor(submesh);
            if (!material) break;
            // The renderer's own material decides first, even under a replacement: without a pass
            // for the light mode the submesh is left out.
            int pass = ChoosePass(*material, selection);
            if (pass < 0) continue;
            if (replacing) {
                if (selection.replacementTag.empty()) {
                    pass = 0;
                } else {
                    // With the tag "RenderType" and an own pass valued "Opaque", the replacement's
                    // pass valued "Opaque" is used; if either side lacks it, the submesh is
                    // skipped.
                    const std::string_view value =
                        material->GetShader().PassTag(pass, selection.replacementTag);
                    if (value.empty()) continue;
                    pass = replacing->GetShader().FindPassByTag(selection.replacementTag, value);
                    if (pass < 0) continue;
                }
                material = replacing;
            }
            const gfx::Shader& shader = material->GetShader();
            byDistance = byDistance || shader.PassQueue(pass) >= gfx::TRANSPARENT_QUEUE;
            // The cube is dropped for shaders without the property, so that differing probes do
            // not split their runs.
            const gfx::Texture* reflection =
                probeCube && shader.HasProperty(reflectionId) ? probeCube : nullptr;
            // The probe number is raised by one to leave 0 for no reflection.
            items.push_back({SortKey(shader.PassQueue(pass), IdOf(shaderIds, &shader), pass,
                                     IdOf(materialIds, material), IdOf(meshIds, mesh), submesh,
                                     distanceSquared),
                             set.sequences[i], i, material, reflection,
                             reflection ? IdOf(probeIds, reflection) + 1 : 0,
                             static_cast<std::int16_t>(pass), static_cast<std::int16_t>(submesh)});
        }
    }
    // Among equal keys, items with the same probe come together so they can share a run. The
    // sequence then settles the order, because std::sort does not keep equal items in place.
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.key != b.key) return a.key < b.key;
        return a.probe != b.probe ? a.probe < b.probe : a.sequence < b.sequence;
    });

    // Runs: consecutive items with one mesh, material, pass and probe.
    runs.clear();
    // Only neighbours join, so the far-to-near order survives. Items A, A, B give the runs {0, 2}
    // and {2, 1}. A renderer with its own instances always gets a run to itself.
    for (std::uint32_t i = 0; i < items.size(); ++i) {
        if (!runs.empty()) {
            Run& run = runs.back();
            const Item& first = items[run.firstItem];
            if (set.renderers[first.renderable]->ownRunInstances < 0 &&
                set.renderers[items[i].renderable]->ownRunInstances < 0 &&
                items[i].material == first.material && items[i].pass == first.pass &&
                items[i].submesh == first.submesh && items[i].reflection == first.reflection &&
                set.meshes[items[i].renderable] == set.meshes[first.renderable]) {
                ++run.count;
                continue;
            }
        }
        runs.push_back({i, 1});
    }
    Remember(set, selection, byDistance);
}

// Appends the objects of all runs before one upload, then draws. Runs are begun in the order of
// `runs`, so the index r passed to DrawRun names the same run in `objects`.
void DrawList::Submit(const RenderableSet& set) {
    objects.Clear();
    for (const Run& run : runs) {
        // The first item speaks for the whole run, since renderers with their own instances are
        // never merged.
        const int ownInstances = set.renderers[items[run.firstItem].renderable]->ownRunInstances;
        if (ownInstances < 0)
            objects.BeginRun();
        else
            objects.BeginSharedRun(ownInstances);
        for (std::uint32_t i = run.firstItem; i < run.firstItem + run.count; ++i) {
            if (i + PREFETCH_AHEAD < items.size())
                __builtin_prefetch(&set.renderers[items[i + PREFETCH_AHEAD].renderable]->color);
            const std::uint32_t at = items[i].renderable;
            objects.Append(set.objectToWorld[at], set.renderers[at]->color);
        }
    }
    objects.Upload();
    // Each run's material loads while the runs before it draw: run r + AHEAD - level is at
    // `level` while run r draws, so every level has a draw's time to arrive.
    constexpr int AHEAD = gfx::Material::PREFETCH_LEVELS;
    // If AHEAD were 3, then while run 10 draws, run 13 would load level 0, run 12 level 1 and run
    // 11 level 2. Near the end, runs past the last are skipped.
    for (std::size_t r = 0; r < runs.size(); ++r) {
        for (int level = 0; level < AHEAD; ++level)
            if (const std::size_t next = r + AHEAD - level; next < runs.size())
                items[runs[next].firstItem].material->Prefetch(level);
        const Item& first = items[runs[r].firstItem];
        gfx::Renderer::DrawRun(*set.meshes[first.renderable], first.submesh, *first.material,
                               first.pass, objects, static_cast<int>(r), first.reflection);
    }
}

}  // namespace lumo
