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

// The quay's and decks' gear, standing on y = 0 unless said otherwise.
// An iron bollard about 0.75 m tall: a foot flange, a waisted barrel and a head with a lip.
lumo::gfx::MeshData MakeBollard();
// A lamp about 4.6 m tall: a base, a post, an arm reaching out along +z and a lantern hanging
// from it, in iron and its glass (with the flame's light).
struct LampMeshes {
    lumo::gfx::MeshData iron;
    lumo::gfx::MeshData glass;
};
LampMeshes MakeQuayLamp();
// An iron ladder from y = 0 down `depth`, against a wall at +z, its rails bent over the top
// as grab handles.
lumo::gfx::MeshData MakeLadder(float depth);
// A tyre about 0.8 across hung flat against a wall at +z, on its rope.
lumo::gfx::MeshData MakeTyreFender();
// Fish crates stacked a few high (weathered wood), their number and order from the seed.
lumo::gfx::MeshData MakeCrateStack(std::uint32_t seed);
// A barrel of staves with iron hoops, about 0.9 tall.
lumo::gfx::MeshData MakeBarrel();
// A coil of rope lying flat, about 0.6 across.
lumo::gfx::MeshData MakeRopeCoil(std::uint32_t seed);
// A wooden lobster pot: a board base under hoops and slats, about 0.6 x 0.45 m.
lumo::gfx::MeshData MakeLobsterPot();
// A heap of net about 2 m across (the net surface, white for a tint).
lumo::gfx::MeshData MakeNetPile(std::uint32_t seed);
// A net hung `width` wide from y = 0, sagging and falling in folds about `drop` deep,
// seen from both sides.
lumo::gfx::MeshData MakeHangingNet(std::uint32_t seed, float width, float drop);

// A lighthouse of about 19 m on a round stone footing 2.5 m high: a tapering tower painted in
// bands with a door and windows, a corbelled gallery with its railing, the glazed lamp room and
// a domed roof; the lamp at `LIGHTHOUSE_LAMP_HEIGHT`.
inline constexpr float LIGHTHOUSE_LAMP_HEIGHT = 16.5f;
struct LighthouseMeshes {
    lumo::gfx::MeshData footing;  // cut stone
    lumo::gfx::MeshData tower;    // paint
    lumo::gfx::MeshData iron;     // gallery, railing, glazing bars, roof
    lumo::gfx::MeshData glass;    // the lamp room's glazing, lit
};
LighthouseMeshes MakeLighthouse();

// Boats, bow towards +z, floating with the waterline at y = 0, each in three meshes for three
// surfaces. Their colours come from the seed.
enum class BoatKind { Dinghy, FishingBoat, Trawler };
struct BoatMeshes {
    // Painted planks: the hull's skin in its colour bands (bottom paint, boot-top, topsides,
    // strake), its transom and bulwarks, and the wheelhouse with its windows; a decked hull is
    // closed.
    lumo::gfx::MeshData hull;
    // Weathered wood: the deck, or an open boat's floor and thwarts.
    lumo::gfx::MeshData deck;
    // Paint: the rubbing strake, mast, boom and rigging, outriggers, crane, gantry, fenders.
    lumo::gfx::MeshData fittings;
    float length = 0.0f;
    float beam = 0.0f;
    glm::vec3 aftDeck{0.0f};  // a place for gear on the after deck, on its boards
};
BoatMeshes MakeBoat(BoatKind kind, std::uint32_t seed);

}  // namespace scenes::content
