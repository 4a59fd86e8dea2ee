/*
 * Builds a market hall from a seed and a description: arcaded long walls between gabled end walls,
 * a tiled roof on timber trusses, and stalls inside. MakeMarketHall derives the bay spacing first,
 * and piers, arches, trusses and stalls are then placed from it, so they stay in line. Block,
 * Quad, Spandrel and Gable make parts about a local origin, Between and Placement put them in the
 * hall, and one MeshBuilder for each material gathers them. The stone gets its uvs after it is
 * built, because they come from final positions; the other parts keep the uvs they were made with.
 */
#include "scenes/content/MarketHall.h"

#include <array>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "scenes/content/MeshBuilder.h"
#include "scenes/content/MeshGeometry.h"
#include "scenes/content/Noise.h"

namespace scenes::content {
namespace {

using glm::vec2;
using glm::vec3;
using glm::vec4;
using lumo::gfx::MeshData;

constexpr float PI = 3.14159265f;
constexpr int ARCH_SEGMENTS = 16;
constexpr int VOUSSOIRS = 11;
constexpr std::array<vec4, 5> AWNINGS{{{0.78f, 0.22f, 0.16f, 1},
                                       {0.92f, 0.86f, 0.70f, 1},
                                       {0.22f, 0.40f, 0.62f, 1},
                                       {0.84f, 0.62f, 0.20f, 1},
                                       {0.30f, 0.52f, 0.34f, 1}}};
constexpr std::array<vec4, 4> PRODUCE{{{0.86f, 0.38f, 0.08f, 1},
                                       {0.70f, 0.10f, 0.10f, 1},
                                       {0.55f, 0.70f, 0.18f, 1},
                                       {0.92f, 0.80f, 0.25f, 1}}};

// A box of `size` round the origin whose faces carry uvs in metres along their own edges.
MeshData Block(vec3 size) {
    MeshData block = lumo::gfx::MakeCube();
    // Counts on the cube having four vertices a face, with corner 1 along u from corner 0 and
    // corner 3 along v. The edges are measured before the positions are scaled below, since `size`
    // is applied to them here.
    for (std::size_t face = 0; face < block.positions.size(); face += 4) {
        const vec3 u = block.positions[face + 1] - block.positions[face];
        const vec3 v = block.positions[face + 3] - block.positions[face];
        const vec2 extent(glm::length(u * size), glm::length(v * size));
        for (std::size_t k = face; k < face + 4; ++k) block.uvs[k] *= extent;
    }
    for (vec3& p : block.positions) p *= size;
    return block;
}

// Puts a part's z axis from `a` to `b` (at their middle), its x axis across it towards `side`.
glm::mat4 Between(vec3 a, vec3 b, vec3 side) {
    // `a` and `b` must differ and `side` must not be parallel to the line between them, or a zero
    // vector is normalized. The matrix only turns and moves: the part has to bring its own length
    // along z.
    const vec3 z = glm::normalize(b - a);
    const vec3 x = glm::normalize(side - z * glm::dot(side, z));
    return {vec4(x, 0), vec4(glm::cross(z, x), 0), vec4(z, 0), vec4(0.5f * (a + b), 1)};
}

// A quad a-b-c-d facing `normal`, wound so that its front is that side.
void Quad(MeshData& mesh, const std::array<vec3, 4>& corners, vec3 normal) {
    // Taken before the corners are added, so the indices below refer to this quad's own vertices.
    const auto base = static_cast<std::uint32_t>(mesh.positions.size());
    for (const vec3& p : corners) {
        mesh.positions.push_back(p);
        mesh.normals.push_back(normal);
        // Placeholders, which MapUVsFromPositions replaces once the stone is built.
        mesh.uvs.push_back(vec2(0.0f));
    }
    // The first three corners decide the winding, so they must not lie on one line. The fourth may
    // repeat the third, as in Gable: the second triangle then has no area.
    const bool along =
        glm::dot(glm::cross(corners[1] - corners[0], corners[2] - corners[0]), normal) > 0.0f;
    if (along)
        mesh.indices.insert(mesh.indices.end(),
                            {base, base + 1, base + 2, base, base + 2, base + 3});
    else
        mesh.indices.insert(mesh.indices.end(),
                            {base, base + 2, base + 1, base, base + 3, base + 2});
}

// The wall over one round arch of radius `r`: from the curve of the opening (centred on x = 0,
// springing at y = 0) up to `height`, `thickness` through along z, with the arch's soffit.
MeshData Spandrel(float r, float height, float thickness) {
    MeshData wall;
    const float front = -0.5f * thickness, back = 0.5f * thickness;
    for (int i = 0; i < ARCH_SEGMENTS; ++i) {
        // One upright strip for each step of the half circle, from the +x springing over to the -x
        // one. `height` has to be more than `r`, or the strips at the crown would turn over.
        const float a0 = PI * static_cast<float>(i) / ARCH_SEGMENTS;
        const float a1 = PI * static_cast<float>(i + 1) / ARCH_SEGMENTS;
        const vec2 p0(r * std::cos(a0), r * std::sin(a0)), p1(r * std::cos(a1), r * std::sin(a1));
        for (const float z : {front, back})
            Quad(wall, {vec3(p0, z), vec3(p0.x, height, z), vec3(p1.x, height, z), vec3(p1, z)},
                 vec3(0, 0, z < 0 ? -1 : 1));
        // The soffit's normal points from the middle of the segment to the arch's centre, so each
        // segment is shaded flat.
        const float mid = 0.5f * (a0 + a1);
        Quad(wall, {vec3(p0, front), vec3(p0, back), vec3(p1, back), vec3(p1, front)},
             -vec3(std::cos(mid), std::sin(mid), 0));
    }
    return wall;
}

// A gable's triangle over an end wall: `halfDepth` either side of z = 0 at y = 0 up to `rise`
// at z = 0, `thickness` through along x.
MeshData Gable(float halfDepth, float rise, float thickness) {
    MeshData gable;
    const float x0 = -0.5f * thickness, x1 = 0.5f * thickness;
    const vec3 top(0, rise, 0);
    for (const float x : {x0, x1}) {
        const vec3 n(x < 0 ? -1 : 1, 0, 0);
        Quad(gable,
             {vec3(x, 0, -halfDepth), vec3(x, 0, halfDepth), top + vec3(x, 0, 0),
              top + vec3(x, 0, 0)},
             n);
    }
    // The two sloping faces. Their normal is the slope's direction (0, rise, -side * halfDepth)
    // turned a right angle, so it points up and outwards. There is no bottom face, as the gable
    // stands on its wall.
    for (const float side : {-1.0f, 1.0f})
        Quad(gable,
             {vec3(x0, 0, side * halfDepth), vec3(x1, 0, side * halfDepth), top + vec3(x1, 0, 0),
              top + vec3(x0, 0, 0)},
             glm::normalize(vec3(0, halfDepth, side * rise)));
    return gable;
}

// Uvs in metres from the positions, projected along each vertex's main normal axis: blocks
// of stone course on across the separate parts of a wall.
void MapUVsFromPositions(MeshData& mesh) {
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        const vec3 p = mesh.positions[i], n = glm::abs(mesh.normals[i]);
        // Absolute normals give a wall's two faces the same projection. On a tie y wins, then x,
        // so that sloping faces get one definite choice.
        mesh.uvs[i] = n.y >= n.x && n.y >= n.z ? vec2(p.x, p.z)
                      : n.x >= n.z             ? vec2(p.z, p.y)
                                               : vec2(p.x, p.y);
    }
    // Tangents follow the uvs, so they are worked out after the new uvs are in place.
    ComputeTangents(mesh);
}

// A stall with its front towards +z: a trestle table under an awning on two posts at the back,
// crates of produce on it.
void AddStall(std::uint32_t seed, int n, const glm::mat4& at, MeshBuilder& timber,
              MeshBuilder& cloth) {
    const vec4 wood(0.62f, 0.47f, 0.32f, 1);
    // Each choice draws on its own offset from `seed`, so that width, awning, crates and colours
    // vary apart from one another.
    const float width = RandomRange(seed, n, 1.8f, 2.4f), depth = 0.9f, top = 0.85f;
    timber.Add(Block({width, 0.07f, depth}), at * Placement({0, top, 0}), wood);
    for (const float sx : {-1.0f, 1.0f})
        for (const float sz : {-1.0f, 1.0f})
            timber.Add(Block({0.07f, top, 0.07f}),
                       at * Placement({sx * (0.5f * width - 0.1f), 0.5f * top, sz * 0.35f}), wood);
    const float postHeight = 2.3f;
    for (const float sx : {-1.0f, 1.0f})
        timber.Add(Block({0.08f, postHeight, 0.08f}),
                   at * Placement({sx * 0.5f * width, 0.5f * postHeight, -0.5f * depth}), wood);
    const vec4 awning = AWNINGS[Hash(seed + 1, n) % AWNINGS.size()];
    cloth.Add(Block({width + 0.3f, 0.03f, 1.0f}),
              at * Between({0, postHeight, -0.5f * depth}, {0, 1.95f, 0.8f}, {1, 0, 0}), awning);
    // Two or three. The keys below leave room for four crates to a stall and eight fruits to a
    // crate; larger counts would make neighbours share random values.
    const int crates = 2 + static_cast<int>(Hash(seed + 2, n) % 2);
    const lumo::gfx::MeshData fruit = lumo::gfx::MakeSphere(8, 6);
    for (int c = 0; c < crates; ++c) {
        // The middles of equal shares of the table: three crates on a width of 2.1 stand at -0.7,
        // 0 and 0.7.
        const float x =
            (static_cast<float>(c) + 0.5f) / static_cast<float>(crates) * width - 0.5f * width;
        timber.Add(Block({0.5f, 0.22f, 0.4f}), at * Placement({x, top + 0.14f, 0.05f}),
                   wood * RandomRange(seed + 3, n * 4 + c, 0.7f, 1.0f));
        const vec4 produce = PRODUCE[Hash(seed + 4, n * 4 + c) % PRODUCE.size()];
        // Two rows of three by whole-number division: f % 3 picks the column and f / 3 the row,
        // the row nearer the front lying 0.03 higher.
        for (int f = 0; f < 6; ++f)
            cloth.Add(fruit,
                      at * Placement({x + 0.14f * static_cast<float>(f % 3 - 1),
                                      top + 0.28f + 0.03f * static_cast<float>(f / 3),
                                      0.05f + 0.12f * static_cast<float>(f / 3 * 2 - 1)},
                                     {}, vec3(0.13f)),
                      produce * RandomRange(seed + 5, n * 32 + c * 8 + f, 0.85f, 1.1f));
    }
}

}  // namespace

MarketHall MakeMarketHall(std::uint32_t seed, const MarketHallDesc& d) {
    const float halfL = 0.5f * d.length, halfD = 0.5f * d.depth, t = d.wallThickness;
    const float inner = d.length - 2 * t;  // the long walls' run between the end walls
    // A pier stands at both ends, so there is one more pier than bays. With an inner run of 20, 4
    // bays and piers of 1, an opening is (20 - 5) / 4 = 3.75 and the pitch 4.75. `bays` must be at
    // least 1, and the piers must leave room for the openings.
    const float opening =
        (inner - static_cast<float>(d.bays + 1) * d.pierWidth) / static_cast<float>(d.bays);
    const float r = 0.5f * opening, pitch = opening + d.pierWidth;
    const float e = d.eavesHeight, s = d.springHeight;
    const float tanPitch = std::tan(glm::radians(d.roofPitch));
    const float rise = halfD * tanPitch;
    const vec4 ashlar(1.0f), dressed(1.08f, 1.06f, 1.02f, 1);  // the arches' rings a shade paler

    MeshBuilder stone;
    const MeshData spandrel = Spandrel(r, e - s, t);
    for (const float side : {-1.0f, 1.0f}) {
        const float z = side * (halfD - 0.5f * t);
        for (int i = 0; i <= d.bays; ++i) {
            // From half a pier inside one end wall to half a pier inside the other: in the example
            // above, -9.5 to 9.5.
            const float x = -0.5f * inner + 0.5f * d.pierWidth + static_cast<float>(i) * pitch;
            stone.Add(Block({d.pierWidth, e, t}), Placement({x, 0.5f * e, z}), ashlar);
            stone.Add(Block({d.pierWidth + 0.14f, 0.4f, t + 0.14f}), Placement({x, 0.2f, z}),
                      dressed);
            stone.Add(Block({d.pierWidth + 0.1f, 0.14f, t + 0.1f}), Placement({x, s - 0.07f, z}),
                      dressed);
        }
        for (int j = 0; j < d.bays; ++j) {
            // The middle of opening j, a pier and a radius in from the end wall; the stalls below
            // use the same sum.
            const float x = -0.5f * inner + d.pierWidth + r + static_cast<float>(j) * pitch;
            stone.Add(spandrel, Placement({x, s, z}), ashlar);
            // Wedge stones round the opening, standing proud of both faces.
            for (int k = 0; k < VOUSSOIRS; ++k) {
                // The middle of each stone's share of the half circle. As the count is odd, k = 5
                // comes at 90 degrees and makes a keystone.
                const float a = PI * (static_cast<float>(k) + 0.5f) / VOUSSOIRS;
                const vec3 radial(std::cos(a), std::sin(a), 0);
                const vec3 centre(x, s, z);
                // The arc is measured near the middle of the stone's 0.42 depth, and 0.92 of it is
                // used, to leave joints.
                const float arc = PI * (r + 0.2f) / VOUSSOIRS;
                // Between turns the block's x through the wall, its y along the arc and its z
                // outwards from the arch. The random key allows 16 stones to an arch, enough for
                // 11.
                stone.Add(Block({t + 0.08f, arc * 0.92f, 0.42f}),
                          Between(centre + radial * r, centre + radial * (r + 0.42f), {0, 0, 1}),
                          dressed * RandomRange(seed, (j * 2 + (side > 0)) * 16 + k, 0.9f, 1.05f));
            }
        }
        stone.Add(Block({d.length + 0.2f, 0.3f, t + 0.24f}), Placement({0, e - 0.15f, z}), dressed);
    }
    for (const float side : {-1.0f, 1.0f}) {
        const float x = side * (halfL - 0.5f * t);
        stone.Add(Block({t, e, d.depth}), Placement({x, 0.5f * e, 0}), ashlar);
        stone.Add(Block({t + 0.14f, 0.4f, d.depth + 0.14f}), Placement({x, 0.2f, 0}), dressed);
        stone.Add(Gable(halfD, rise, t), Placement({x, e, 0}), ashlar);
    }
    MarketHall hall;
    hall.stone = std::move(stone).Build();
    // Must follow Build: the parts' positions are then in the hall's space, so the courses run on
    // from one to the next.
    MapUVsFromPositions(hall.stone);

    hall.floor =
        std::move(MeshBuilder().Add(Block({d.length, 0.14f, d.depth}), Placement({0, -0.07f, 0})))
            .Build();

    // Two slabs of tiles from the eaves to the ridge: the land side is the sea side mirrored.
    const float overhang = 0.6f, thick = 0.16f;
    // The line from eaves to ridge is the slab's upper face. Past the wall it goes on falling at
    // the roof's pitch, hence the overhang times the tangent; `seaSide` then sinks the slab by
    // half its thickness.
    const vec3 eaves(0, e + thick - overhang * tanPitch, -halfD - overhang);
    const vec3 ridge(0, e + thick + rise + 0.05f, 0.0f);
    const glm::mat4 seaSide = Between(eaves, ridge, {1, 0, 0}) *
                              glm::translate(glm::mat4(1.0f), vec3(0, -0.5f * thick, 0));
    const MeshData slab = Block({d.length + 0.8f, thick, glm::length(ridge - eaves)});
    hall.roof = std::move(MeshBuilder()
                              .Add(slab, seaSide)
                              .Add(slab, glm::scale(glm::mat4(1.0f), vec3(1, 1, -1)) * seaSide)
                              .Add(Block({d.length + 0.8f, 0.22f, 0.3f}),
                                   Placement({0, ridge.y + 0.02f, 0})))
                    .Build();

    // A king-post truss over every inner pier, a ridge beam and a purlin down each slope.
    MeshBuilder timber, cloth;
    const vec4 oak(0.42f, 0.30f, 0.20f, 1);
    const float tie = e - 0.35f;
    // Leaves out the piers at the end walls, so a hall of one bay has no truss.
    for (int i = 1; i < d.bays; ++i) {
        const float x = -0.5f * inner + 0.5f * d.pierWidth + static_cast<float>(i) * pitch;
        // Half a wall's thickness shorter at each end than the hall, so that the beam's ends are
        // bedded in the walls.
        timber.Add(Block({0.26f, 0.3f, d.depth - t}), Placement({x, tie, 0}), oak);
        timber.Add(Block({0.22f, rise, 0.22f}), Placement({x, tie + 0.5f * rise, 0}), oak);
        for (const float side : {-1.0f, 1.0f}) {
            const vec3 foot(x, tie + 0.1f, side * (halfD - t));
            const vec3 head(x, e + rise - 0.12f, 0);
            timber.Add(Block({0.22f, 0.26f, glm::length(head - foot)}),
                       Between(foot, head, {1, 0, 0}), oak);
            const vec3 brace(x, tie + 0.55f * rise, side * 0.45f * halfD);
            timber.Add(Block({0.16f, 0.16f, glm::length(brace - vec3(x, tie, 0))}),
                       Between(vec3(x, tie + 0.15f, 0), brace, {1, 0, 0}), oak);
        }
    }
    timber.Add(Block({inner, 0.24f, 0.24f}), Placement({0, e + rise - 0.1f, 0}), oak);
    // Halfway up the slope, where the roof has risen by half of `rise`, and lowered to lie under
    // the slab.
    for (const float side : {-1.0f, 1.0f})
        timber.Add(Block({inner, 0.2f, 0.2f}),
                   Placement({0, e + 0.5f * rise - 0.14f, side * 0.5f * halfD}), oak);

    // Stalls along both arcades, in front of some of the arches, facing the aisle.
    int n = 0;
    for (const float side : {-1.0f, 1.0f})
        for (int j = 0; j < d.bays; ++j) {
            // Passes over about three arches in ten. The key comes from the arch, while `n` counts
            // just the stalls that are placed, so a skipped arch changes the look of those after
            // it.
            if (RandomRange(seed + 6, j * 2 + (side > 0), 0.0f, 1.0f) < 0.3f) continue;
            const float x = -0.5f * inner + d.pierWidth + r + static_cast<float>(j) * pitch;
            const float z = side * (halfD - t - 1.3f);
            // AddStall draws on seed + 10 to seed + 15, clear of the seeds used for the hall
            // itself. Stalls on the +z side are turned round, as a stall's front is towards its
            // own +z.
            AddStall(seed + 10, n++, Placement({x, 0, z}, {0, side > 0 ? 180.0f : 0.0f, 0}), timber,
                     cloth);
        }
    hall.timber = std::move(timber).Build();
    hall.cloth = std::move(cloth).Build();
    // The space between the walls' inner faces, from the floor to the eaves; the room under the
    // roof's slopes is left out.
    hall.interiorMin = vec3(-halfL + t, 0.0f, -halfD + t);
    hall.interiorMax = vec3(halfL - t, e, halfD - t);
    return hall;
}

}  // namespace scenes::content
