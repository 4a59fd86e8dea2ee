/*
 * Keeps the enabled renderers' matrices, bounds and layers in arrays that share one index. Add and
 * Remove keep the arrays the same length and store the index in the renderer, while Refresh brings
 * the derived values up to date by comparing versions and mesh pointers. Readers need a Refresh
 * after objects move, and can compare Changes() to tell whether earlier results still hold.
 */
#include "engine/render/RenderableSet.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/gfx/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace lumo {
namespace {

constexpr std::size_t PREFETCH_AHEAD = 8;

// Layers must lie in 0 to 31 for the shift to be valid; layer 5 gives 32.
std::uint32_t LayerBit(const MeshRenderer& renderer) {
    return 1u << renderer.GetGameObject().Layer();
}

}  // namespace

RenderableSet& RenderableSet::Instance() {
    static RenderableSet set;
    return set;
}

// Every array must gain an entry here, or the shared index would mean different renderers in
// different arrays. The null mesh, identity matrix and default box are placeholders until Refresh.
void RenderableSet::Add(MeshRenderer& renderer) {
    ++changes;
    renderer.renderableIndex = static_cast<int>(renderers.size());
    renderers.push_back(&renderer);
    transforms.push_back(&renderer.GetTransform());
    meshes.push_back(nullptr);
    // One behind the transform, so the first Refresh fills the entry.
    versions.push_back(renderer.GetTransform().Version() - 1);
    sequences.push_back(nextSequence++);
    layerBits.push_back(LayerBit(renderer));
    objectToWorld.emplace_back(1.0f);
    worldBounds.emplace_back();
}

// The renderer must be in the set, as its stored index is used unchecked. Removing index 1 of 4
// moves entry 3 into slot 1, and the moved renderer's index has to follow or its own removal would
// hit the wrong entry. Positions are therefore not stable across removals.
void RenderableSet::Remove(MeshRenderer& renderer) {
    ++changes;
    const auto index = static_cast<std::size_t>(renderer.renderableIndex);
    const std::size_t last = renderers.size() - 1;
    if (index != last) {
        renderers[index] = renderers[last];
        transforms[index] = transforms[last];
        meshes[index] = meshes[last];
        versions[index] = versions[last];
        sequences[index] = sequences[last];
        layerBits[index] = layerBits[last];
        objectToWorld[index] = objectToWorld[last];
        worldBounds[index] = worldBounds[last];
        renderers[index]->renderableIndex = static_cast<int>(index);
    }
    renderers.pop_back();
    transforms.pop_back();
    meshes.pop_back();
    versions.pop_back();
    sequences.pop_back();
    layerBits.pop_back();
    objectToWorld.pop_back();
    worldBounds.pop_back();
    renderer.renderableIndex = -1;
}

void RenderableSet::Refresh() {
    // Layers change seldom: they are read again only after some object's changed.
    if (layerChangesSeen != GameObject::LayerChanges()) {
        layerChangesSeen = GameObject::LayerChanges();
        ++changes;
        for (std::size_t i = 0; i < renderers.size(); ++i) layerBits[i] = LayerBit(*renderers[i]);
    }
    for (std::size_t i = 0; i < renderers.size(); ++i) {
        // Renderers and transforms lie all over the heap: the loads of later entries start
        // while this one is looked at.
        if (const std::size_t next = i + PREFETCH_AHEAD; next < renderers.size()) {
            __builtin_prefetch(&renderers[next]->mesh);
            __builtin_prefetch(&renderers[next]->ownWorldBounds);
            transforms[next]->PrefetchVersion();
        }
        const MeshRenderer& renderer = *renderers[i];
        const gfx::Mesh* mesh = renderer.mesh.get();
        const std::uint32_t version = transforms[i]->Version();
        // These boxes can change without the transform's version moving, so they are compared and
        // copied on each pass.
        if (renderer.ownWorldBounds) {
            if (mesh != meshes[i] || worldBounds[i] != *renderer.ownWorldBounds) ++changes;
            meshes[i] = mesh;
            worldBounds[i] = *renderer.ownWorldBounds;
        }
        if (version == versions[i] && mesh == meshes[i]) continue;
        // One entry may raise the count twice in a pass; what matters is whether it differs, not
        // by how much.
        ++changes;
        versions[i] = version;
        meshes[i] = mesh;
        objectToWorld[i] = transforms[i]->LocalToWorldMatrix();
        // The box copied above is already in world space and must not be overwritten by the
        // mesh's.
        if (renderer.ownWorldBounds) continue;
        worldBounds[i] =
            mesh ? gfx::TransformBounds(mesh->GetBounds(), objectToWorld[i]) : gfx::Bounds{};
    }
}

}  // namespace lumo
