#pragma once
#include <cstdint>
#include <span>

#include <glm/vec3.hpp>

#include "engine/gfx/MeshData.h"

namespace scenes::content {

// Props of the coast and harbour scenes, each one merged mesh with vertex colours (draw them
// with the Standard material, white or a texture that tiles in metres), standing on y = 0 unless
// said otherwise, made the same way for the same seed.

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
// (facing -z), gables and a pitched roof with eaves. Its size varies with the seed.
lumo::gfx::MeshData MakeHut(std::uint32_t seed);

// A harbour house `floors` storeys high on a stone plinth, its front towards -z: a door with a
// step, rows of framed windows with sills and shutters (open or closed), balconies on some upper
// floors, awnings over the ground floor of some, and a tiled roof, gabled or hipped, with eaves
// and chimneys. One mesh per surface, to draw each with its own material; their uvs run in
// metres. The seed picks the roof, its direction, the balconies, awnings and shutters.
struct HouseMeshes {
    lumo::gfx::MeshData walls;  // plaster: walls, gables, chimneys, the eaves' undersides
    lumo::gfx::MeshData roof;   // clay tiles: the roof, its edges and ridges
    lumo::gfx::MeshData wood;   // painted: doors, shutters, balcony railings and awnings
    lumo::gfx::MeshData trim;   // stone: plinth, bands, surrounds, sills, casements, balcony slabs
    lumo::gfx::MeshData glass;  // the panes, their vertex colours varying what they reflect
};
HouseMeshes MakeHouse(std::uint32_t seed, int floors, float width, float depth);

// A tree about 6-9 m tall: a tapering trunk with a few branches holding clumps of foliage.
lumo::gfx::MeshData MakeTree(std::uint32_t seed);

}  // namespace scenes::content
