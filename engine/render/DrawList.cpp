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
#include "engine/render/RenderableSet.h"

namespace lumo {
namespace {

constexpr std::string_view LIGHT_MODE = "LightMode";
constexpr std::string_view FORWARD = "Forward";

// Queue in the top 16 bits. Opaque queues then group by shader, pass, material and mesh to
// change the least state; transparent ones go far to near.
std::uint64_t SortKey(int queue, std::uint16_t shader, int pass, std::uint16_t material,
                      std::uint16_t mesh, float distanceSquared) {
    const auto q = static_cast<std::uint64_t>(std::clamp(queue, 0, 0xffff)) << 48;
    if (queue >= gfx::TRANSPARENT_QUEUE)
        return q | (static_cast<std::uint64_t>(~std::bit_cast<std::uint32_t>(distanceSquared))
                    << 16) |
               material;
    return q | static_cast<std::uint64_t>(shader) << 36 |
           static_cast<std::uint64_t>(pass & 0xf) << 32 |
           static_cast<std::uint64_t>(material) << 16 | mesh;
}

}  // namespace

DrawList::DrawList() = default;
DrawList::~DrawList() = default;

std::uint16_t DrawList::IdOf(const void* thing) {
    const auto [found, added] = ids.try_emplace(thing, static_cast<std::uint16_t>(ids.size()));
    return found->second;
}

int DrawList::ChoosePass(gfx::Material& material, const PassSelection& selection) {
    const gfx::Shader& shader = material.GetShader();
    const int tagged = shader.FindPassByTag(LIGHT_MODE, selection.lightMode);
    if (tagged >= 0 || selection.lightMode != FORWARD) return tagged;
    return shader.PassTag(0, LIGHT_MODE).empty() ? 0 : -1;
}

gfx::Material& DrawList::ReplacementMaterial(const std::shared_ptr<gfx::Shader>& shader) {
    if (!replacement || &replacement->GetShader() != shader.get())
        replacement = std::make_unique<gfx::Material>(shader);
    return *replacement;
}

void DrawList::Build(RenderableSet& set, const gfx::Frustum& frustum, const glm::vec3& eye,
                     const PassSelection& selection) {
    set.Refresh();
    items.clear();
    gfx::Material* replacing =
        selection.replacement ? &ReplacementMaterial(selection.replacement) : nullptr;
    for (std::size_t i = 0; i < set.Size(); ++i) {
        const MeshRenderer& renderer = *set.renderers[i];
        gfx::Material* material = renderer.material.get();
        if (!set.meshes[i] || !material || !frustum.Intersects(set.worldBounds[i])) continue;
        int pass = ChoosePass(*material, selection);
        if (pass < 0) continue;
        if (replacing) {
            const gfx::Shader& replacementShader = replacing->GetShader();
            if (selection.replacementTag.empty()) {
                pass = 0;
            } else {
                const std::string_view value =
                    material->GetShader().PassTag(pass, selection.replacementTag);
                if (value.empty()) continue;
                pass = replacementShader.FindPassByTag(selection.replacementTag, value);
                if (pass < 0) continue;
            }
            material = replacing;
        }
        const glm::vec3 toEye = set.worldBounds[i].center - eye;
        items.push_back({SortKey(material->GetShader().PassQueue(pass), IdOf(&material->GetShader()),
                                 pass, IdOf(material), IdOf(set.meshes[i]), glm::dot(toEye, toEye)),
                         set.sequences[i], static_cast<std::uint32_t>(i), material, pass});
    }
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        return a.key != b.key ? a.key < b.key : a.sequence < b.sequence;
    });

    // Runs: consecutive items with one mesh, material and pass, up to what a draw can hold.
    runs.clear();
    for (std::uint32_t i = 0; i < items.size(); ++i) {
        if (!runs.empty()) {
            Run& run = runs.back();
            const Item& first = items[run.firstItem];
            if (run.count < gfx::ObjectStream::MAX_RUN && items[i].material == first.material &&
                items[i].pass == first.pass &&
                set.meshes[items[i].renderable] == set.meshes[first.renderable]) {
                ++run.count;
                continue;
            }
        }
        runs.push_back({i, 1});
    }
}

void DrawList::Submit(const RenderableSet& set) {
    objects.Clear();
    for (const Run& run : runs) {
        objects.BeginRun();
        for (std::uint32_t i = run.firstItem; i < run.firstItem + run.count; ++i) {
            const std::uint32_t at = items[i].renderable;
            objects.Append(set.objectToWorld[at], set.normalMatrices[at], set.renderers[at]->color);
        }
    }
    objects.Upload();
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const Item& first = items[runs[r].firstItem];
        gfx::Renderer::DrawRun(*set.meshes[first.renderable], *first.material, first.pass,
                               objects, static_cast<int>(r));
    }
}

}  // namespace lumo
