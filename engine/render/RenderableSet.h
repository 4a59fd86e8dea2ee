#pragma once
#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/gfx/Bounds.h"

namespace lumo {

class MeshRenderer;
class Transform;
namespace gfx {
class Mesh;
}

// The enabled mesh renderers as parallel arrays, so that culling and draw lists read bounds and
// matrices in sequence instead of walking renderer -> object -> transform. Entries are in no
// particular order; `sequence` orders equal draws the same way every time.
class RenderableSet {
public:
    static RenderableSet& Instance();

    void Add(MeshRenderer& renderer);
    // Moves the last entry into the gap.
    void Remove(MeshRenderer& renderer);
    // Recomputes matrices and bounds of the entries whose transform or mesh changed.
    void Refresh();

    std::size_t Size() const { return renderers.size(); }
    // Moves on whenever an entry comes, goes or changes its matrix, bounds, mesh or layer: what
    // was read of the arrays at one count still holds while it stays.
    std::uint64_t Changes() const { return changes; }

    std::vector<MeshRenderer*> renderers;
    std::vector<const Transform*> transforms;
    std::vector<const gfx::Mesh*> meshes;  // as last refreshed
    std::vector<std::uint32_t> versions;   // the transform's version as last refreshed
    std::vector<std::uint32_t> sequences;  // when each was added
    std::vector<std::uint32_t> layerBits;  // 1 << the object's layer, for culling masks
    std::vector<glm::mat4> objectToWorld;
    std::vector<gfx::Bounds> worldBounds;

private:
    std::uint32_t nextSequence = 0;
    std::uint32_t layerChangesSeen = 0;  // GameObject::LayerChanges() as last refreshed
    std::uint64_t changes = 0;
};

}  // namespace lumo
