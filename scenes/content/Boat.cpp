// Boats with shaped hulls: a sheer rising to the bow, a keel that sweeps up into the stem, flared
// topsides and a flat transom, painted in bands, with their decks and fittings.
#include <cmath>
#include <functional>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "scenes/content/BoatLines.h"
#include "scenes/content/MeshBuilder.h"
#include "scenes/content/Noise.h"
#include "scenes/content/Props.h"
#include "scenes/content/Shapes.h"

namespace scenes::content {
namespace {

using namespace boat;  // the lines, the stations and the colours
using lumo::gfx::MeshData;

// A grid of vertices over `surface(t, u)`, at u = `across(t, s)` for s from 0 to 1 in `steps` at
// each station, so that a band follows lines across the surface; normals out of the surface by
// its derivatives, uvs in metres from `uv`. `flip` faces it the other way.
void AddSurface(MeshData& mesh, const std::function<vec3(float, float)>& surface,
                const std::function<float(float, float)>& across, int steps,
                const std::function<glm::vec2(const vec3&)>& uv, const vec4& color,
                bool flip = false) {
    constexpr float E = 1e-3f;
    const auto base = static_cast<std::uint32_t>(mesh.positions.size());
    for (int i = 0; i <= STATIONS; ++i)
        for (int j = 0; j <= steps; ++j) {
            const float t = Station(i), u = across(t, static_cast<float>(j) / steps);
            const vec3 p = surface(t, u);
            const vec3 n = glm::cross(surface(t, u + E) - surface(t, u - E),
                                      surface(t + E, u) - surface(t - E, u));
            mesh.positions.push_back(p);
            mesh.normals.push_back((flip ? -1.0f : 1.0f) *
                                   (glm::length(n) > 1e-12f ? glm::normalize(n) : vec3(0, 1, 0)));
            mesh.uvs.push_back(uv(p));
            mesh.colors.push_back(color);
        }
    const auto row = static_cast<std::uint32_t>(steps + 1);
    for (std::uint32_t i = 0; i < STATIONS; ++i)
        for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(steps); ++j) {
            const std::uint32_t a = base + i * row + j, b = a + 1, d = a + row, e = d + 1;
            if (flip)
                mesh.indices.insert(mesh.indices.end(), {a, e, b, a, d, e});
            else
                mesh.indices.insert(mesh.indices.end(), {a, b, e, a, e, d});
        }
}

float Straight(float, float s) { return s; }

// A flat face through an outline (convex, in order), fanned from its middle, facing -z or +z.
void AddFace(MeshData& mesh, const std::vector<vec3>& outline, float facing, const vec4& color) {
    const auto centre = static_cast<std::uint32_t>(mesh.positions.size());
    vec3 middle(0.0f);
    for (const vec3& p : outline) middle += p;
    middle /= static_cast<float>(outline.size());
    mesh.positions.push_back(middle);
    for (const vec3& p : outline) mesh.positions.push_back(p);
    for (std::size_t i = 0; i <= outline.size(); ++i) {
        mesh.normals.push_back({0, 0, facing});
        mesh.colors.push_back(color);
    }
    for (std::size_t i = 0; i <= outline.size(); ++i)
        mesh.uvs.push_back({mesh.positions[centre + i].x, mesh.positions[centre + i].y});
    const auto n = static_cast<std::uint32_t>(outline.size());
    for (std::uint32_t i = 0; i < n; ++i) {
        const std::uint32_t a = centre + 1 + i, b = centre + 1 + (i + 1) % n;
        if (facing < 0)
            mesh.indices.insert(mesh.indices.end(), {centre, b, a});
        else
            mesh.indices.insert(mesh.indices.end(), {centre, a, b});
    }
}

// Both sides of a half built on the starboard side.
MeshData Mirrored(const MeshData& half) {
    return std::move(MeshBuilder().Add(half).Add(half, Placement({}, {}, {-1, 1, 1}))).Build();
}

struct Bands {
    vec4 bottom, bootTop, topsides, strake;
};

// The starboard skin in its colour bands, each band from one height to the next at every
// station, so the paint lines run level along the hull. Returns the outline of the transom.
std::vector<vec3> AddSkin(MeshData& half, const Lines& lines, const Bands& paint) {
    const float bootTop = 0.12f + 0.02f * lines.length;
    const auto at = [&](float y) { return [&lines, y](float t) { return lines.UAt(t, y); }; };
    struct Band {
        std::function<float(float)> from, to;
        int steps;
        vec4 color;
    };
    const auto strakeLow = [&](float t) { return lines.UAt(t, lines.Sheer(t) - 0.22f); };
    const auto strakeHigh = [&](float t) { return lines.UAt(t, lines.Sheer(t) - 0.1f); };
    const Band bands[] = {{[](float) { return 0.0f; }, at(0.0f), 3, paint.bottom},
                          {at(0.0f), at(bootTop), 1, paint.bootTop},
                          {at(bootTop), strakeLow, 2, paint.topsides},
                          {strakeLow, strakeHigh, 1, paint.strake},
                          {strakeHigh, [](float) { return 1.0f; }, 1, paint.topsides}};
    std::vector<vec3> outline;
    for (const Band& band : bands) {
        AddSurface(
            half, [&](float t, float u) { return lines.Skin(t, u); },
            [&](float t, float s) { return glm::mix(band.from(t), band.to(t), s); }, band.steps,
            [](const vec3& p) { return glm::vec2(p.z, p.y); }, band.color);
        for (int j = outline.empty() ? 0 : 1; j <= band.steps; ++j)
            outline.push_back(lines.Skin(0.0f, glm::mix(band.from(0.0f), band.to(0.0f),
                                                        static_cast<float>(j) / band.steps)));
    }
    return outline;
}

// The outline from the keel up the starboard side, then back down the port side.
std::vector<vec3> BothSides(const std::vector<vec3>& starboard) {
    std::vector<vec3> ring = starboard;
    for (std::size_t i = starboard.size(); i-- > 0;)
        if (starboard[i].x > 0.0f)
            ring.push_back({-starboard[i].x, starboard[i].y, starboard[i].z});
    return ring;
}

Lines LinesOf(BoatKind kind, std::uint32_t seed) {
    const float size = RandomRange(seed, 0, 0.0f, 1.0f);
    switch (kind) {
        case BoatKind::Dinghy: return {4.0f + size, 1.6f, 0.42f, 0.3f, 0.22f, 0.72f, 0.25f};
        case BoatKind::FishingBoat:
            return {8.0f + 2.0f * size, 3.0f + 0.3f * size, 0.95f, 0.85f, 0.6f, 0.78f, 0.6f};
        case BoatKind::Trawler: break;
    }
    return {14.0f + 2.0f * size, 4.8f, 1.5f, 1.5f, 0.9f, 0.8f, 1.0f};
}
}  // namespace

BoatMeshes MakeBoat(BoatKind kind, std::uint32_t seed) {
    const Lines lines = LinesOf(kind, seed);
    const vec4 topsides = TOPSIDES[Hash(seed, 1) % TOPSIDES.size()];
    const bool pale = topsides.r + topsides.g + topsides.b > 2.0f;
    const Bands paint{BOTTOM[Hash(seed, 2) % BOTTOM.size()], pale ? TOPSIDES[1] : WHITE, topsides,
                      pale ? TOPSIDES[0] : WHITE};

    MeshData skin, deck;
    std::vector<vec3> transom = AddSkin(skin, lines, paint);
    const auto halfWidthAt = [&](float t) { return lines.Skin(t, 1.0f).x; };
    if (kind == BoatKind::Dinghy) {
        // Open: the skin's inside from the floor boards to the gunwale, and a cap across its top.
        constexpr float THICKNESS = 0.04f;
        const float floorY = 0.06f;  // above the water, which would show through it
        const auto inside = [&](float t, float u) {
            const vec3 p = lines.Skin(t, u);
            return vec3(std::max(0.0f, p.x - THICKNESS), p.y, p.z);
        };
        const auto fromFloor = [&](float t, float s) {
            return glm::mix(lines.UAt(t, floorY), 1.0f, s);
        };
        AddSurface(
            skin, inside, fromFloor, 3, [](const vec3& p) { return glm::vec2(p.z, p.y); },
            paint.topsides * 0.9f, true);
        AddSurface(
            skin,
            [&](float t, float s) { return glm::mix(lines.Skin(t, 1.0f), inside(t, 1.0f), s); },
            Straight, 1, [](const vec3& p) { return glm::vec2(p.z, p.x); }, WOOD);
        AddSurface(
            deck,
            [&](float t, float s) {
                const vec3 edge = inside(t, lines.UAt(t, floorY));
                return vec3(edge.x * (1.0f - s), floorY, edge.z);
            },
            Straight, 1, [](const vec3& p) { return glm::vec2(p.z, p.x); }, DECK);
        std::vector<vec3> inner;
        for (int j = 0; j <= 3; ++j) inner.push_back(inside(0.0f, fromFloor(0.0f, j / 3.0f)));
        skin = Mirrored(skin);
        deck = Mirrored(deck);
        AddFace(skin, BothSides(transom), -1.0f, paint.topsides);
        AddFace(skin, BothSides(inner), 1.0f, paint.topsides * 0.9f);
        skin = std::move(MeshBuilder().Add(skin)).Build();  // tangents for the faces too
        // Thwarts across.
        MeshBuilder boards;
        boards.Add(deck);
        for (const float t : {0.3f, 0.62f}) {
            const float y = lines.Sheer(t) - 0.2f;
            const float width = 2.0f * inside(t, lines.UAt(t, y)).x;
            boards.Add(MakeBox({width, 0.04f, 0.24f}), Placement({0, y, (t - 0.5f) * lines.length}),
                       WOOD);
        }
        deck = std::move(boards).Build();
    } else {
        // A deck across the sheer, cambered, and the transom closing the stern.
        const float camber = 0.05f * lines.beam;
        AddSurface(
            deck,
            [&](float t, float s) {
                const vec3 edge = lines.Skin(t, 1.0f);
                const float rise =
                    camber * (1.0f - (1.0f - s) * (1.0f - s)) * 2.0f * halfWidthAt(t) / lines.beam;
                return vec3(edge.x * (1.0f - s), edge.y + rise, edge.z);
            },
            Straight, 2, [](const vec3& p) { return glm::vec2(p.z, p.x); }, DECK);
        for (int j = 1; j <= 2; ++j) {
            const float s = j / 2.0f;
            const vec3 edge = lines.Skin(0.0f, 1.0f);
            transom.push_back(
                {edge.x * (1.0f - s),
                 edge.y + camber * (1.0f - (1.0f - s) * (1.0f - s)) * 2.0f * edge.x / lines.beam,
                 edge.z});
        }
        skin = Mirrored(skin);
        deck = Mirrored(deck);
        AddFace(skin, BothSides(transom), -1.0f, paint.topsides);
        // The keel along the bottom, and bulwarks round the deck, flaring a little.
        const float bulwark = kind == BoatKind::Trawler ? 0.8f : 0.45f;
        MeshBuilder hull;
        hull.Add(skin).Add(MakeBox({0.14f, 0.25f, 0.5f * lines.length}),
                           Placement({0, -lines.draft - 0.1f, -0.05f * lines.length}),
                           paint.bottom);
        for (const float side : {-1.0f, 1.0f}) {
            std::vector<vec3> points;
            for (const float up : {0.0f, 1.0f})
                for (int i = 0; i <= STATIONS; ++i)
                    points.push_back((lines.Skin(Station(i), 1.0f) + vec3(0.04f, bulwark, 0) * up) *
                                     vec3(side, 1, 1));
            hull.Add(MakeSheet(points, STATIONS + 1), glm::mat4(1.0f), paint.topsides);
        }
        const vec3 corner = lines.Skin(0.0f, 1.0f);
        const vec3 stern[] = {corner * vec3(-1, 1, 1), corner,
                              corner * vec3(-1, 1, 1) + vec3(-0.04f, bulwark, 0),
                              corner + vec3(0.04f, bulwark, 0)};
        hull.Add(MakeSheet(stern, 2), glm::mat4(1.0f), paint.topsides);
        skin = std::move(hull).Build();
    }
    MeshBuilder house;
    MeshData fittings = Fittings(kind, seed, lines, topsides, house);
    MeshData planked = std::move(house).Build();
    if (!planked.indices.empty())  // an open boat has no wheelhouse
        skin = std::move(MeshBuilder().Add(skin).Add(planked)).Build();
    BoatMeshes boat{.hull = std::move(skin),
                    .deck = std::move(deck),
                    .fittings = std::move(fittings),
                    .length = lines.length,
                    .beam = lines.beam,
                    .aftDeck = {0.25f * lines.beam, lines.Sheer(0.1f) + 0.03f * lines.beam,
                                -0.4f * lines.length}};
    return boat;
}

}  // namespace scenes::content