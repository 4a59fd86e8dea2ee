#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/gfx/MeshData.h"

namespace scenes::content {

// Land rising out of the sea along a meandering shoreline: sea floor far out, a slope through
// the water line, then land with the hills on top.
struct CoastProfile {
    glm::vec2 towardsLand{0.0f, 1.0f};  // in the XZ plane, from sea to land
    float shoreline = 0.0f;    // where the water line runs, along towardsLand from the centre
    float seaDepth = 8.0f;     // of the sea floor below the water far out
    float landHeight = 4.0f;   // of the land above the water, before hills
    float slopeWidth = 60.0f;  // from sea floor to land
    float meander = 30.0f;     // how far the shoreline wanders either way
};

struct TerrainDesc {
    std::uint32_t seed = 1;
    int cells = 192;      // quads a side
    float size = 400.0f;  // metres a side, centred on the origin
    float hillHeight = 20.0f;
    float featureSize = 150.0f;  // metres across the largest hills
    int octaves = 5;
    float waterLevel = 0.0f;
    std::optional<CoastProfile> coast = std::nullopt;
    float uvRepeats = 50.0f;  // texture repeats across the whole terrain
};

// A heightfield of fBm hills (optionally a coast), its mesh and height queries. The mesh has
// normals, tangents, tiling uvs and vertex colours for sand near the water line, grass on the
// flat and rock on steep slopes.
class Terrain {
public:
    explicit Terrain(TerrainDesc desc);

    // The mesh surface's height at world x, z (the plane of the grid triangle there), clamped
    // to the edges outside.
    float HeightAt(float x, float z) const;
    glm::vec3 PointAt(float x, float z) const { return {x, HeightAt(x, z), z}; }
    // The surface's upward unit normal at world x, z, of the triangle there.
    glm::vec3 NormalAt(float x, float z) const;
    // Where the ground first rises out of the water going from `sea` to `land` (x, z), to a
    // centimetre; none when it never does.
    std::optional<glm::vec3> WaterLine(glm::vec2 sea, glm::vec2 land) const;
    lumo::gfx::MeshData BuildMesh() const;
    const TerrainDesc& Desc() const { return desc; }

private:
    float Generate(glm::vec2 p) const;
    float GridHeight(int x, int z) const;
    // The cell and the position within it (0..1 each way) of world x, z.
    void Locate(float x, float z, int& cellX, int& cellZ, glm::vec2& within) const;

    TerrainDesc desc;
    std::vector<float> heights;  // (cells + 1)^2, row by row along +z
};

}  // namespace scenes::content
