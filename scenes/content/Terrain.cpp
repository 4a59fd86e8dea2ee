/*
 * Builds a square grid of heights once, in the constructor, and answers everything else from that
 * grid. Generate turns seeded noise, and a coast profile if there is one, into a height for each
 * grid corner. HeightAt and NormalAt find the cell through Locate and work on the two triangles of
 * the mesh there, so an object placed by them rests on the drawn surface. WaterLine walks over
 * HeightAt, and BuildMesh lifts a flat plane onto the grid and colours it by height and slope.
 */
#include "scenes/content/Terrain.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/core/Error.h"
#include "scenes/content/MeshGeometry.h"
#include "scenes/content/Noise.h"
#include "scenes/content/Primitives.h"

namespace scenes::content {
namespace {

constexpr float BEACH_SLOPE = 0.05f;
constexpr glm::vec3 WET_SAND{0.45f, 0.38f, 0.27f};
constexpr glm::vec3 SAND{0.80f, 0.70f, 0.50f};
constexpr glm::vec3 GRASS{0.24f, 0.36f, 0.13f};
constexpr glm::vec3 DRY_GRASS{0.42f, 0.44f, 0.20f};
constexpr glm::vec3 ROCK{0.38f, 0.36f, 0.34f};

// The edges may run downwards: with edge0 0.88 and edge1 0.72, x = 0.80 gives t = 0.5, and the
// result rises as x falls. Equal edges would divide by zero.
float SmoothStep(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

Terrain::Terrain(TerrainDesc desc) : desc(std::move(desc)) {
    LUMO_CHECK(this->desc.cells >= 1 && this->desc.size > 0.0f,
               "a terrain needs cells and a size, got " + std::to_string(this->desc.cells) +
                   " cells over " + std::to_string(this->desc.size));
    // One more corner than cells each way: 192 cells need 193 x 193 heights.
    const int row = this->desc.cells + 1;
    heights.resize(static_cast<std::size_t>(row) * row);
    const float cell = this->desc.size / this->desc.cells;
    for (int z = 0; z < row; ++z)
        for (int x = 0; x < row; ++x)
            heights[static_cast<std::size_t>(z) * row + x] =
                Generate(glm::vec2(x * cell, z * cell) - 0.5f * this->desc.size);
}

float Terrain::Generate(glm::vec2 p) const {
    const Noise noise(desc.seed);
    const glm::vec2 q = p / desc.featureSize;
    const float hills = 0.5f + 0.5f * noise.Fbm(q, desc.octaves);
    if (!desc.coast) return desc.waterLevel + desc.hillHeight * hills;
    const CoastProfile& coast = *desc.coast;
    const float meander = coast.meander * Noise(desc.seed + 1).Fbm(q * 0.7f, 3);
    // Signed distance from the water line, positive on land; the noise shifts it so the shore
    // wanders. towardsLand may have any length but zero, which cannot be normalized.
    const float inland = glm::dot(p, glm::normalize(coast.towardsLand)) - coast.shoreline + meander;
    // The sea floor shelves up to the water line, the land rises from it, and the beach
    // between keeps a gentle slope of its own so it does not lie flat in the water plane.
    const float shelf = 1.0f - SmoothStep(-coast.slopeWidth, 0.0f, inland);
    const float rise = SmoothStep(0.0f, coast.slopeWidth, inland);
    const float beach =
        BEACH_SLOPE * std::clamp(inland, -0.5f * coast.slopeWidth, 0.5f * coast.slopeWidth);
    // The hills grow in behind the beach, so the water line keeps to the profile.
    const float hillsIn = SmoothStep(0.5f * coast.slopeWidth, 1.5f * coast.slopeWidth, inland);
    const float floorRipple = shelf * 0.6f * noise.Fbm(q * 4.0f, 2);
    // At inland = 0 every term but waterLevel is zero, so the shore sits exactly there. With the
    // default profile, inland = -60 lies 8 + 1.5 m down before ripples, and inland = 60 lies 4 +
    // 1.5 m up plus half the hills.
    return desc.waterLevel - coast.seaDepth * shelf + coast.landHeight * rise + beach +
           hillsIn * desc.hillHeight * hills + floorRipple;
}

float Terrain::GridHeight(int x, int z) const {
    return heights[static_cast<std::size_t>(z) * (desc.cells + 1) + x];
}

void Terrain::Locate(float x, float z, int& cellX, int& cellZ, glm::vec2& within) const {
    const float cell = desc.size / desc.cells;
    const glm::vec2 grid =
        glm::clamp((glm::vec2(x, z) + 0.5f * desc.size) / cell, 0.0f, float(desc.cells));
    // A point on the far edge has grid.x equal to cells; it goes to the last cell with within = 1,
    // so the corner at cellX + 1 still exists.
    cellX = std::min(static_cast<int>(grid.x), desc.cells - 1);
    cellZ = std::min(static_cast<int>(grid.y), desc.cells - 1);
    within = grid - glm::vec2(cellX, cellZ);
}

// A cell splits along its diagonal from (x + 1, z) to (x, z + 1), as MakePlane's triangles do.
float Terrain::HeightAt(float x, float z) const {
    int cx = 0, cz = 0;
    glm::vec2 f;
    Locate(x, z, cx, cz, f);
    const float h00 = GridHeight(cx, cz), h10 = GridHeight(cx + 1, cz);
    const float h01 = GridHeight(cx, cz + 1), h11 = GridHeight(cx + 1, cz + 1);
    // Each plane starts from its triangle's right-angled corner. With h00 = 0, h10 = 1, h01 = 2,
    // h11 = 5 and f = (0.75, 0.75), the second gives 5 - 0.75 - 1 = 3.25. On the diagonal both
    // agree, so the surface has no step.
    if (f.x + f.y <= 1.0f) return h00 + f.x * (h10 - h00) + f.y * (h01 - h00);
    return h11 + (1.0f - f.x) * (h01 - h11) + (1.0f - f.y) * (h10 - h11);
}

glm::vec3 Terrain::NormalAt(float x, float z) const {
    int cx = 0, cz = 0;
    glm::vec2 f;
    Locate(x, z, cx, cz, f);
    const float cell = desc.size / desc.cells;
    const float h00 = GridHeight(cx, cz), h10 = GridHeight(cx + 1, cz);
    const float h01 = GridHeight(cx, cz + 1), h11 = GridHeight(cx + 1, cz + 1);
    const glm::vec2 slope =
        f.x + f.y <= 1.0f ? glm::vec2(h10 - h00, h01 - h00) : glm::vec2(h11 - h01, h11 - h10);
    // slope holds height differences over one cell, so taking cell as the y part saves dividing
    // both and keeps the normal upward.
    return glm::normalize(glm::vec3(-slope.x, cell, -slope.y));
}

std::optional<glm::vec3> Terrain::WaterLine(glm::vec2 sea, glm::vec2 land) const {
    const auto dry = [&](glm::vec2 p) { return HeightAt(p.x, p.y) >= desc.waterLevel; };
    // Steps of half a cell find the first crossing; halving then pins it down.
    const float length = glm::length(land - sea);
    const int steps =
        std::max(1, static_cast<int>(std::ceil(2.0f * length * desc.cells / desc.size)));
    if (dry(sea)) return std::nullopt;  // no water to come out of
    glm::vec2 wet = sea;
    for (int i = 1; i <= steps; ++i) {
        glm::vec2 next = glm::mix(sea, land, static_cast<float>(i) / steps);
        if (!dry(next)) {
            wet = next;
            continue;
        }
        // wet stays under water and next stays dry, so the crossing is between them. A default
        // half cell of about 1.04 m takes seven halvings, and the point returned is on the dry
        // side.
        while (glm::length(next - wet) > 0.01f) {
            const glm::vec2 mid = 0.5f * (wet + next);
            (dry(mid) ? next : wet) = mid;
        }
        return glm::vec3(next.x, HeightAt(next.x, next.y), next.y);
    }
    return std::nullopt;
}

lumo::gfx::MeshData Terrain::BuildMesh() const {
    lumo::gfx::MeshData mesh = MakePlane(desc.cells);
    const Noise tint(desc.seed + 2);
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        glm::vec3& p = mesh.positions[i];
        // Relies on the plane's vertices coming row by row along +z, in the order of heights.
        const int x = static_cast<int>(i % (desc.cells + 1)),
                  z = static_cast<int>(i / (desc.cells + 1));
        p = glm::vec3(p.x * desc.size, GridHeight(x, z), p.z * desc.size);
        mesh.uvs[i] *= desc.uvRepeats;
    }
    // Normals need the lifted positions, and the colours below need the normals.
    ComputeNormals(mesh);
    ComputeTangents(mesh);
    mesh.colors.resize(mesh.positions.size());
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        const glm::vec3& p = mesh.positions[i];
        const float jitter = tint.Fbm(glm::vec2(p.x, p.z) / 12.0f, 3);
        // Broad patches of lighter and darker ground, so wide slopes are not one flat colour.
        const float patches = tint.Fbm(glm::vec2(p.z, p.x) / 45.0f, 2);
        const float above = p.y - desc.waterLevel + 0.8f * jitter;
        const glm::vec3 grass = glm::mix(GRASS, DRY_GRASS, 0.5f + 0.5f * jitter);
        glm::vec3 color = glm::mix(WET_SAND, SAND, SmoothStep(-1.0f, 0.3f, above));
        color = glm::mix(color, grass, SmoothStep(0.9f, 1.8f, above));
        // Rock starts where the normal is about 28 degrees off vertical and is full at about 44.
        // It is mixed in last, so steep ground is rock at any height.
        const float steep = SmoothStep(0.88f, 0.72f, mesh.normals[i].y);
        color = glm::mix(color, ROCK * (1.0f + 0.2f * jitter), steep);
        mesh.colors[i] = glm::vec4(color * (1.0f + 0.25f * patches), 1.0f);
    }
    return mesh;
}

}  // namespace scenes::content
