#pragma once
#include <cstdint>
#include <span>

#include <glm/vec3.hpp>

#include "engine/gfx/MeshData.h"

namespace scenes::content {

// Props of the coast and harbour scenes, each one merged mesh with vertex colours (draw them
// with the Standard material, white or a texture that tiles in metres, unless said otherwise),
// standing on y = 0 unless said otherwise, made the same way for the same seed.

// A boulder about 1 across: a noise-displaced sphere squashed flat at the bottom, so it sits on
// the ground. About 1300 triangles.
lumo::gfx::MeshData MakeRock(std::uint32_t seed);

// A plank walk along `path` (points on the water or ground; the deck stands `deckHeight` above
// them): planks across it, two beams under them and posts in pairs down to `postDepth` below the
// path points.
struct PierDesc {
    float width = 2.4f;
    float deckHeight = 1.2f;
    float postDepth = 3.0f;
    float plankPitch = 0.3f;   // from one plank to the next
    float postSpacing = 2.5f;  // between pairs of posts
};
lumo::gfx::MeshData MakePier(std::span<const glm::vec3> path, std::uint32_t seed,
                             const PierDesc& desc = {});

// A wooden hut of about 4 x 3 m: plank walls on a floor, a door opening in the front wall
// (facing -z), gables and a pitched roof with eaves. Its size varies with the seed. Submesh 0
// is the floor, walls and frame, submesh 1 the roof, whose uvs run along the ridge (u) and
// down the slopes (v), a unit over each slab.
lumo::gfx::MeshData MakeHut(std::uint32_t seed);

// A harbour building: a block `floors` storeys high with rows of windows on every side, a
// ground-floor door at the front (-z) and a flat roof with a parapet.
lumo::gfx::MeshData MakeBuilding(std::uint32_t seed, int floors, float width, float depth);

// Plants, drawn with two materials or one: wood (Standard, white or a bark texture that
// tiles across the trunk's girth and up its height) and leaves (Foliage, with the picture of
// MakeLeafCardImage or MakeGrassCardImage).

// A tree 7-10 m tall: a tapering trunk on a flared foot (reaching 0.4 below y = 0), branches
// with twigs climbing out of its upper half, and leaf cards along them and round the top.
// Submesh 0 is the wood, submesh 1 the leaf cards.
lumo::gfx::MeshData MakeTree(std::uint32_t seed);
// A bush about 1 m high and 2 m across of leaf cards rising from a root just below y = 0.
lumo::gfx::MeshData MakeBush(std::uint32_t seed);
// Tufts of grass cards, two crossed ones about `height` tall at each root (points on the
// ground, in the mesh's space), their feet a little below it, turned and sized by the seed.
// Lit as flat ground is.
lumo::gfx::MeshData MakeGrassTufts(std::span<const glm::vec3> roots, std::uint32_t seed,
                                   float height = 0.6f);

}  // namespace scenes::content
