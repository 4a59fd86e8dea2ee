#pragma once
#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/gfx/MeshData.h"

namespace scenes::content {

// An arcaded stone market hall, long along x, its floor's top at y = 0 round the origin: round
// arches between piers along both long sides (facing -z and +z), solid end walls with gables,
// a tiled roof pitched over a ridge along x on timber trusses, a flagstone floor and market
// stalls inside. Each surface kind is one mesh with uvs in metres (and vertex colours), for a
// material of its own; made the same way for the same seed.
struct MarketHallDesc {
    float length = 28.0f;  // outside, along x
    float depth = 11.0f;   // outside, along z
    int bays = 7;          // arches along each long side
    float wallThickness = 0.8f;
    float pierWidth = 0.9f;
    float springHeight = 2.3f;  // where the arches start to curve
    float eavesHeight = 5.2f;
    float roofPitch = 28.0f;  // degrees
};

struct MarketHall {
    lumo::gfx::MeshData stone;  // walls, piers and arches
    lumo::gfx::MeshData floor;
    lumo::gfx::MeshData roof;    // tiles, above the walls
    lumo::gfx::MeshData timber;  // trusses and stall tables
    lumo::gfx::MeshData cloth;   // stall awnings and the goods on show
    // The room inside the walls, from the floor to the eaves.
    glm::vec3 interiorMin{0.0f};
    glm::vec3 interiorMax{0.0f};
};

MarketHall MakeMarketHall(std::uint32_t seed, const MarketHallDesc& desc = {});

}  // namespace scenes::content
