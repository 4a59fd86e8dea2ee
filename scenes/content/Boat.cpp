// Boats with shaped hulls: a sheer rising to the bow, a keel that sweeps up into the stem, flared
// topsides and a flat transom, painted in bands, with their decks and fittings.
#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include <glm/common.hpp>
#include <glm/ext/scalar_constants.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "scenes/content/MeshBuilder.h"
#include "scenes/content/Noise.h"
#include "scenes/content/Primitives.h"
#include "scenes/content/Props.h"
#include "scenes/content/Shapes.h"

namespace scenes::content {
namespace {

using glm::vec3;
using glm::vec4;
using lumo::gfx::MeshData;

constexpr int STATIONS = 12;  // sections from the transom to the stem
constexpr std::array<vec4, 6> TOPSIDES{{{0.72f, 0.13f, 0.10f, 1},
                                        {0.10f, 0.26f, 0.52f, 1},
                                        {0.92f, 0.91f, 0.86f, 1},
                                        {0.14f, 0.40f, 0.30f, 1},
                                        {0.92f, 0.62f, 0.16f, 1},
                                        {0.12f, 0.13f, 0.15f, 1}}};
constexpr std::array<vec4, 3> BOTTOM{
    {{0.42f, 0.10f, 0.08f, 1}, {0.12f, 0.14f, 0.13f, 1}, {0.20f, 0.30f, 0.22f, 1}}};
constexpr vec4 WHITE{0.94f, 0.94f, 0.90f, 1}, GLASS{0.05f, 0.08f, 0.10f, 1};
constexpr vec4 IRON{0.16f, 0.17f, 0.18f, 1}, WOOD{0.58f, 0.44f, 0.30f, 1};
constexpr vec4 DECK{0.85f, 0.80f, 0.72f, 1}, ROPE{0.75f, 0.68f, 0.52f, 1};
constexpr vec4 ORANGE{0.95f, 0.45f, 0.10f, 1};

// The hull's lines: lengths in metres, heights from the waterline.
struct Lines {
    float length, beam, sheer, draft, rise, transom, rake;

    float HalfBeam(float t) const {
        if (t < 0.4f)
            return 0.5f * beam *
                   (transom + (1.0f - transom) * std::sin(t / 0.4f * 0.5f * glm::pi<float>()));
        const float s = (t - 0.4f) / 0.6f;
        return 0.5f * beam * std::pow(std::max(0.0f, 1.0f - s * s), 0.7f);
    }
    float Sheer(float t) const {
        return sheer + rise * std::pow(glm::clamp(t, 0.0f, 1.0f), 2.2f) +
               0.06f * sheer * std::pow(1.0f - glm::clamp(t, 0.0f, 1.0f), 3.0f);
    }
    // The keel, lifted a little under the transom and sweeping up into the stem.
    float Keel(float t) const {
        const float stern = 1.0f - glm::smoothstep(0.0f, 0.25f, t);
        const float fore = std::pow(glm::smoothstep(0.55f, 1.0f, t), 1.5f);
        return -draft + 0.3f * draft * stern + (draft + 0.45f * Sheer(1.0f)) * fore;
    }
    // The starboard (+x) skin at t (0 transom, 1 stem) and u (0 keel, 1 sheer): round in the
    // bilge aft, a V forward, the stem raking forward as it rises.
    vec3 Skin(float t, float u) const {
        const float vee = 0.3f + 0.6f * glm::smoothstep(0.45f, 1.0f, t);
        const float round = 1.0f - std::pow(1.0f - glm::clamp(u, 0.0f, 1.0f), 3.0f);
        const float x = HalfBeam(t) * ((1.0f - vee) * round + vee * u);
        const float keel = Keel(t);
        const float y = keel + (Sheer(t) - keel) * u;
        const float z = (t - 0.5f) * length + rake * u * std::pow(glm::clamp(t, 0.0f, 1.0f), 4.0f);
        return {x, y, z};
    }
    // Where the skin crosses height y at t, as a share of the way from keel to sheer.
    float UAt(float t, float y) const {
        const float keel = Keel(t);
        return glm::clamp((y - keel) / (Sheer(t) - keel), 0.0f, 1.0f);
    }
};

float Station(int i) { return static_cast<float>(i) / STATIONS; }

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

// A thin line (rigging, a stay) from a to b.
void AddLine(MeshBuilder& parts, const vec3& a, const vec3& b, float radius, const vec4& color) {
    const vec3 path[] = {a, b};
    parts.Add(MakeTube(path, radius, 3), glm::mat4(1.0f), color);
}

void AddBox(MeshBuilder& parts, const vec3& centre, const vec3& size, const vec4& color,
            float yaw = 0.0f) {
    parts.Add(MakeBox(size), Placement(centre, {0, yaw, 0}), color);
}

// A wheelhouse standing on `floor` at z, windows all round, a door to starboard and a roof
// that overhangs at the front.
void AddWheelhouse(MeshBuilder& parts, float floor, float z, const vec3& size, const vec4& body,
                   const vec4& roof) {
    const float w = size.x, h = size.y, l = size.z;
    AddBox(parts, {0, floor + 0.5f * h, z}, size, body);
    const float sill = floor + 0.55f * h, pane = 0.32f * h;
    for (int i = 0; i < 3; ++i)  // front
        AddBox(parts, {(static_cast<float>(i) - 1.0f) * 0.3f * w, sill + 0.5f * pane, z + 0.5f * l},
               {0.26f * w, pane, 0.04f}, GLASS);
    AddBox(parts, {0, sill + 0.5f * pane, z - 0.5f * l}, {0.4f * w, pane, 0.04f}, GLASS);
    for (const float side : {-1.0f, 1.0f})
        for (int i = 0; i < 2; ++i)
            AddBox(parts, {side * 0.5f * w, sill + 0.5f * pane, z + (0.22f - 0.38f * i) * l},
                   {0.04f, pane, 0.28f * l}, GLASS);
    AddBox(parts, {0.5f * w, floor + 0.36f * h, z - 0.38f * l}, {0.05f, 0.72f * h, 0.18f * l},
           roof);
    AddBox(parts, {0, floor + h + 0.04f, z + 0.08f * l}, {w + 0.2f, 0.08f, l + 0.35f}, roof);
}

// The fittings, and into `house` the wheelhouse, which is planked like the hull.
MeshData Fittings(BoatKind kind, std::uint32_t seed, const Lines& lines, const vec4& paint,
                  MeshBuilder& house) {
    MeshBuilder parts;
    // A rubbing strake along the band below the gunwale, both sides.
    for (const float side : {1.0f, -1.0f}) {
        std::vector<vec3> strake;
        for (int i = 0; i <= STATIONS; ++i) {
            const float t = Station(i);
            const vec3 s = lines.Skin(t, lines.UAt(t, lines.Sheer(t) - 0.16f));
            strake.push_back((s + vec3(0.03f, 0, 0)) * vec3(side, 1, 1));
        }
        parts.Add(MakeTube(strake, 0.05f, 4), glm::mat4(1.0f), WOOD);
    }
    const float L = lines.length, B = lines.beam;
    const auto deckAt = [&](float t) { return lines.Sheer(t); };
    const vec4 walls = RandomRange(seed, 20, 0, 1) < 0.6f ? WHITE : vec4(0.86f, 0.82f, 0.70f, 1);
    const vec4 trim = RandomRange(seed, 21, 0, 1) < 0.5f ? paint : IRON;
    if (kind == BoatKind::Dinghy) {
        // An outboard motor on the transom.
        const float top = lines.Sheer(0.0f);
        AddBox(parts, {0, top + 0.1f, -0.5f * L - 0.18f}, {0.3f, 0.38f, 0.4f}, IRON);
        AddBox(parts, {0, top - 0.45f, -0.5f * L - 0.22f}, {0.1f, 0.8f, 0.14f}, IRON);
        return std::move(parts).Build();
    }
    const bool trawler = kind == BoatKind::Trawler;
    const float houseT = trawler ? 0.6f : RandomRange(seed, 22, 0.3f, 0.42f);
    const float houseZ = (houseT - 0.5f) * L;
    const float floor = deckAt(houseT + 0.08f) - 0.05f;
    float roofTop = 0.0f;
    if (trawler) {
        // A deckhouse with the wheelhouse on it.
        AddBox(house, {0, floor + 1.0f, houseZ}, {0.62f * B, 2.0f, 0.22f * L}, walls);
        AddWheelhouse(house, floor + 2.0f, houseZ + 0.02f * L, {0.5f * B, 1.9f, 0.14f * L}, walls,
                      trim);
        roofTop = floor + 4.0f;
    } else {
        const vec3 size(RandomRange(seed, 23, 0.5f, 0.62f) * B, RandomRange(seed, 24, 1.8f, 2.1f),
                        RandomRange(seed, 25, 0.2f, 0.28f) * L);
        AddWheelhouse(house, floor, houseZ, size, walls, trim);
        roofTop = floor + size.y + 0.08f;
    }
    // A whip aerial and a masthead light on the roof.
    AddLine(parts, {0.2f, roofTop, houseZ}, {0.2f, roofTop + 1.6f, houseZ}, 0.02f, IRON);
    parts.Add(MakeCylinder(8),
              Placement({-0.25f, roofTop + 0.12f, houseZ}, {}, {0.5f, 0.24f, 0.5f}), WHITE);

    // The mast with its boom and stays.
    const float mastT = trawler ? 0.74f : houseT + 0.22f;
    const float mastZ = (mastT - 0.5f) * L, mastFoot = deckAt(mastT);
    const float mastHeight = trawler ? 8.0f : RandomRange(seed, 26, 4.5f, 6.0f);
    const vec3 top(0, mastFoot + mastHeight, mastZ);
    parts.Add(MakeCylinder(8, 0.6f),
              Placement({0, mastFoot + 0.5f * mastHeight, mastZ}, {}, {0.16f, mastHeight, 0.16f}),
              trawler ? WHITE : WOOD);
    const vec3 boomFoot(0, mastFoot + 1.3f, mastZ + 0.1f);
    // Forward over the fore deck, for hauling.
    const vec3 boomEnd(0, mastFoot + 2.2f, mastZ + 0.5f * (1.0f - mastT) * L);
    AddLine(parts, boomFoot, boomEnd, 0.06f, trawler ? ORANGE : WOOD);
    AddLine(parts, top, boomEnd, 0.012f, ROPE);
    AddLine(parts, top, lines.Skin(1.0f, 1.0f) + vec3(0, 0.05f, 0), 0.012f, ROPE);
    for (const float side : {-1.0f, 1.0f}) {
        const vec3 chain = lines.Skin(mastT - 0.04f, 1.0f) * vec3(side, 1, 1);
        AddLine(parts, top - vec3(0, 0.3f, 0), chain, 0.012f, ROPE);
    }
    // Outriggers raised up and out from the mast's foot, held by lines from its head.
    const bool outriggers = trawler || RandomRange(seed, 27, 0, 1) < 0.5f;
    if (outriggers)
        for (const float side : {-1.0f, 1.0f}) {
            const vec3 foot(side * 0.2f, mastFoot + 0.6f, mastZ);
            const vec3 tip = foot + vec3(side * (0.45f * B + 1.2f), 0.7f * mastHeight, -0.6f);
            AddLine(parts, foot, tip, 0.05f, trawler ? ORANGE : WOOD);
            AddLine(parts, top, tip, 0.01f, ROPE);
        }
    if (trawler) {
        // A gantry over the stern and the net drum in front of it.
        const float sternTop = deckAt(0.02f);
        const float z = -0.47f * L, span = 0.4f * B, height = 3.6f;
        for (const float side : {-1.0f, 1.0f})
            AddLine(parts, {side * span, sternTop, z}, {side * span * 0.9f, sternTop + height, z},
                    0.1f, ORANGE);
        AddLine(parts, {-span, sternTop + height, z}, {span, sternTop + height, z}, 0.1f, ORANGE);
        parts.Add(MakeCylinder(12),
                  Placement({0, sternTop + 0.75f, z + 1.6f}, {0, 0, 90}, {1.3f, 0.55f * B, 1.3f}),
                  {0.2f, 0.42f, 0.3f, 1});
    } else if (RandomRange(seed, 28, 0, 1) < 0.6f) {
        // A small crane aft on the port side: a post and a jib.
        const float t = 0.14f;
        const vec3 foot = lines.Skin(t, 1.0f) * vec3(-0.8f, 1, 1);
        AddLine(parts, foot, foot + vec3(0, 1.6f, 0), 0.07f, IRON);
        AddLine(parts, foot + vec3(0, 1.4f, 0), foot + vec3(-0.7f, 2.1f, 0.8f), 0.05f, IRON);
        AddLine(parts, foot + vec3(-0.7f, 2.1f, 0.8f), foot + vec3(-0.7f, 1.2f, 0.8f), 0.01f, ROPE);
    }
    // Fenders hung over both sides.
    for (const float side : {-1.0f, 1.0f})
        for (const float t : {0.3f, 0.55f}) {
            const vec3 at = lines.Skin(t, 0.75f) * vec3(side, 1, 1) + vec3(side * 0.14f, 0, 0);
            parts.Add(MakeCylinder(8), Placement(at, {}, {0.22f, 0.5f, 0.22f}), WHITE);
        }
    return std::move(parts).Build();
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
