// A boat's fittings: the wheelhouse, rigging, outriggers, cranes and gantries, and fenders.
#include <vector>

#include <glm/common.hpp>

#include "scenes/content/BoatLines.h"
#include "scenes/content/MeshBuilder.h"
#include "scenes/content/Noise.h"
#include "scenes/content/Primitives.h"
#include "scenes/content/Shapes.h"

namespace scenes::content::boat {
namespace {

using lumo::gfx::MeshData;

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

}  // namespace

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

}  // namespace scenes::content::boat
