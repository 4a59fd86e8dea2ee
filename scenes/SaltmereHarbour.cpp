// The harbour of Saltmere: piers with boats moored along them, the quay's bollards, lamps and
// cargo, and the breakwater of boulders out to the lighthouse.
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/trigonometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/gfx/Mesh.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "scenes/SaltmereParts.h"
#include "scenes/content/MeshBuilder.h"
#include "scenes/content/Noise.h"
#include "scenes/content/Primitives.h"
#include "scenes/content/Props.h"

namespace scenes::saltmere {
namespace {

using content::MeshBuilder;
using content::Placement;
using content::RandomRange;
using glm::vec3;
using glm::vec4;

// Piers, boats, cargo and boulders take their variation from this number plus small offsets, so
// changing it rearranges the whole harbour.
constexpr std::uint32_t SEED = 520;
// Measured from the quay's edge. It also limits where boats are moored, and the fairway floats
// start at 48, just beyond it, so a longer pier means moving those as well.
constexpr float PIER_LENGTH = 46.0f;
constexpr std::array<float, 3> PIER_X{-62.0f, -12.0f, 38.0f};
// The number of paints is also the number of different boat meshes.
constexpr std::array<vec4, 5> HULL_PAINT{{{0.75f, 0.16f, 0.12f, 1},
                                          {0.12f, 0.3f, 0.55f, 1},
                                          {0.92f, 0.92f, 0.88f, 1},
                                          {0.18f, 0.45f, 0.32f, 1},
                                          {0.9f, 0.62f, 0.18f, 1}}};

// A fishing boat about `length` long with its bow towards +z: a hull with a pointed bow, a
// wheelhouse aft, a mast and a boom; it floats with y = 0 on the water.
lumo::gfx::MeshData MakeBoat(std::uint32_t seed, float length, const vec4& paint) {
    // Parts are unit shapes centred on their origin, so a part's scale is its size and its
    // position is its middle. The hull, 1.1 high around y = 0.25, reaches from 0.3 below the water
    // to 0.8 above it.
    const lumo::gfx::MeshData cube = lumo::gfx::MakeCube();
    const lumo::gfx::MeshData pole = content::MakeCylinder(8, 0.7f);
    // Width follows length: a boat of 10 is 3.4 wide.
    const float beam = length * 0.34f;
    const float cabin = RandomRange(seed, 0, 0.22f, 0.32f) * length;
    const vec4 white{0.95f, 0.95f, 0.92f, 1}, wood{0.55f, 0.4f, 0.26f, 1};
    // The bow is a cube turned by 45 degrees. Its side is 0.707 of the beam, so its diagonal
    // equals the beam: it meets the hull's sides flush and its front corner stands half a beam
    // ahead, 1.7 for a length of 10. The boom is 2.4 long and centred 1.2 behind the mast, so its
    // front end touches the mast.
    return std::move(
               MeshBuilder()
                   .Add(cube, Placement({0, 0.25f, 0}, vec3(0), {beam, 1.1f, length}), paint)
                   .Add(cube,
                        Placement({0, 0.25f, length / 2}, {0, 45, 0},
                                  {beam * 0.707f, 1.1f, beam * 0.707f}),
                        paint)
                   .Add(cube, Placement({0, 0.82f, 0}, vec3(0), {beam * 1.04f, 0.08f, length}),
                        wood)
                   .Add(cube,
                        Placement({0, 1.5f, -length * 0.22f}, vec3(0), {beam * 0.7f, 1.3f, cabin}),
                        white)
                   .Add(pole, Placement({0, 3.5f, length * 0.12f}, vec3(0), {0.16f, 5.6f, 0.16f}),
                        wood)
                   .Add(pole,
                        Placement({0, 2.0f, length * 0.12f - 1.2f}, {90, 0, 0}, {0.1f, 2.4f, 0.1f}),
                        wood))
        .Build();
}

}  // namespace

// Positions count from the kit's quay edge, with the sea towards -z and the quay towards +z.
// Meshes are made once and placed many times, except for the piers, which each get their own.
void AddHarbour(lumo::Scene& scene, Kit& kit) {
    // Piers from the quay's edge out to sea, their decks flush with the quay.
    for (std::size_t i = 0; i < PIER_X.size(); ++i) {
        const float x = PIER_X[i];
        // Starts 1 inside the quay, so that pier and quay overlap and no gap shows at the edge.
        const vec3 path[] = {{x, WATER_LEVEL, kit.quayEdge + 1.0f},
                             {x, WATER_LEVEL, kit.quayEdge - PIER_LENGTH}};
        // The path is already in world coordinates, so the pier is placed at the origin; giving it
        // a position would shift it twice.
        Place(scene, "Pier",
              kit.Mesh(content::MakePier(path, SEED + static_cast<std::uint32_t>(i),
                                         {.width = 3.0f, .deckHeight = QUAY_HEIGHT}),
                       "saltmere pier"),
              kit.planks, vec3(0));
    }

    // Boats moored along both sides of the piers, and a few at anchor.
    std::vector<std::shared_ptr<lumo::gfx::Mesh>> boats;
    // Lengths grow with the index: 7.0, 8.2, 9.4, 10.6 and 11.8.
    for (std::size_t i = 0; i < HULL_PAINT.size(); ++i)
        boats.push_back(kit.Mesh(MakeBoat(SEED + 10 + static_cast<std::uint32_t>(i),
                                          7.0f + 1.2f * static_cast<float>(i), HULL_PAINT[i]),
                                 "saltmere boat"));
    // Runs on across piers and sides, so each moored boat draws its own mesh and heading. The
    // offsets along a pier are 8, 20 and 32, as 44 is past the limit of 42, which makes 18 boats.
    int n = 0;
    // A boat's middle lies 4.3 from the pier's centre line and the pier is 3 wide, which leaves
    // 2.8; the widest hull takes about 2 of that. The bow is modelled towards +z, so a turn of
    // about 180 degrees points it out to sea.
    for (const float x : PIER_X)
        for (const float side : {-1.0f, 1.0f})
            for (float along = 8.0f; along < PIER_LENGTH - 4.0f; along += 12.0f, ++n)
                Place(scene, "Boat", boats[content::Hash(SEED, n) % boats.size()], kit.plain,
                      {x + side * 4.3f, WATER_LEVEL, kit.quayEdge - along},
                      {0, 180.0f + RandomRange(SEED + 1, n, -5, 5), 0});
    // Six boats spaced 30 apart in x, each shifted by up to 6. At 65 to 120 from the quay they lie
    // beyond the pier heads, and their headings are free.
    for (int i = 0; i < 6; ++i, ++n)
        Place(scene, "Boat", boats[static_cast<std::size_t>(i) % boats.size()], kit.plain,
              {-105.0f + 30.0f * static_cast<float>(i) + RandomRange(SEED + 3, i, -6, 6),
               WATER_LEVEL, kit.quayEdge - RandomRange(SEED + 4, i, 65, 120)},
              {0, RandomRange(SEED + 5, i, 0, 360), 0});

    // Floats marking the fairway from the pier heads out to sea, past the off-screen eye.
    const auto buoy = kit.Mesh(lumo::gfx::MakeSphere(10, 8), "saltmere buoy");
    // Floats come in pairs: i % 2 picks the side and i / 2 the row, with the integer division
    // intended. Row 0 is at x = -7 and 7, 48 out; row 31 has drifted 18.6 east and lies 116.2 out.
    // The colour alternates by row, so both floats of a pair match.
    for (int i = 0; i < 64; ++i) {
        const float lane = i % 2 ? 1.0f : -1.0f;
        const float along = static_cast<float>(i / 2);
        Place(scene, "Buoy", buoy, kit.plain,
              {lane * 7.0f + 0.6f * along, WATER_LEVEL + 0.1f, kit.quayEdge - 48.0f - 2.2f * along},
              vec3(0), vec3(0.7f))
            .color = i / 2 % 2 ? vec4(0.85f, 0.15f, 0.1f, 1) : vec4(0.95f, 0.95f, 0.9f, 1);
    }

    // Along the quay's edge: bollards, lamps and cargo.
    const auto bollard = kit.Mesh(content::MakeCylinder(10, 0.8f), "saltmere bollard");
    const auto post = kit.Mesh(content::MakeCylinder(8, 0.6f), "saltmere lamp post");
    const auto lantern = kit.Mesh(lumo::gfx::MakeSphere(10, 8), "saltmere lantern");
    const auto crate = kit.Mesh(lumo::gfx::MakeCube(), "saltmere crate");
    const auto barrel = kit.Mesh(content::MakeCylinder(12, 0.9f), "saltmere barrel");
    const float edge = kit.quayEdge + 0.6f;
    // Bollards stand every 8 from x = -116 to 116.
    for (int i = 0; i < 30; ++i) {
        const float x = -116.0f + 8.0f * static_cast<float>(i);
        Place(scene, "Bollard", bollard, kit.rock, {x, QUAY_TOP + 0.35f, edge}, vec3(0),
              {0.45f, 0.7f, 0.45f})
            .color = {0.25f, 0.25f, 0.27f, 1};
        // A lamp follows every second bollard, half a gap further on and set back from the edge.
        // The post is 4.4 high and centred at 2.2, so it stands on the quay with the lantern at
        // its top.
        if (i % 2 == 0) {
            Place(scene, "Lamp Post", post, kit.rock, {x + 4, QUAY_TOP + 2.2f, edge + 2.5f},
                  vec3(0), {0.16f, 4.4f, 0.16f})
                .color = {0.15f, 0.17f, 0.16f, 1};
            Place(scene, "Lamp", lantern, kit.lamp, {x + 4, QUAY_TOP + 4.6f, edge + 2.5f}, vec3(0),
                  vec3(0.45f));
        }
    }
    for (int i = 0; i < 48; ++i) {
        const float x = RandomRange(SEED + 6, i, -100, 110);
        const float z = edge + RandomRange(SEED + 7, i, 4, 12);
        // One piece in three, starting with the first, is a barrel: 16 barrels to 32 crates. A
        // piece is raised by half its height, size / 2 for a crate and 0.55 for a barrel 1.1 high,
        // so that it rests on the quay.
        const bool isCrate = i % 3 != 0;
        const float size = isCrate ? RandomRange(SEED + 8, i, 0.8f, 1.3f) : 0.8f;
        Place(scene, isCrate ? "Crate" : "Barrel", isCrate ? crate : barrel, kit.planks,
              {x, QUAY_TOP + (isCrate ? size / 2 : 0.55f), z},
              {0, RandomRange(SEED + 9, i, 0, 90), 0},
              isCrate ? vec3(size) : vec3(size, 1.1f, size))
            .color = isCrate ? vec4(0.85f, 0.75f, 0.6f, 1) : vec4(0.6f, 0.42f, 0.3f, 1);
    }
}

// Lays the boulders along an arc first, because the lighthouse is placed where that arc ends.
void AddBreakwater(lumo::Scene& scene, Kit& kit) {
    // Boulders from the quay's east end, out to sea and curving west around the harbour mouth.
    std::vector<std::shared_ptr<lumo::gfx::Mesh>> boulders;
    for (int i = 0; i < 5; ++i)
        boulders.push_back(kit.Mesh(content::MakeRock(SEED + 30 + i), "saltmere boulder"));
    // The arc's start; its centre lies one radius to the west of here.
    const vec3 root{122.0f, WATER_LEVEL, kit.quayEdge + 4.0f};
    constexpr float RADIUS = 70.0f;
    vec3 tip{};
    for (int i = 0; i < 84; ++i) {
        // Integer division gives both boulders of a pair the same place on the arc. The pairs run
        // from 0 to 41, so this goes from 0 to exactly 1; changing the number of boulders means
        // changing the 41 too.
        const float along = static_cast<float>(i / 2) / 41.0f;  // two boulders abreast
        // The arc sweeps 100 degrees. At its end the centre line is about 82 west of the root and
        // 69 out to sea.
        const float angle = glm::radians(100.0f * along);
        const vec3 centre =
            root + vec3(-RADIUS * (1.0f - std::cos(angle)), 0, -RADIUS * std::sin(angle));
        // Points away from the arc's centre, at right angles to the direction of travel, so the
        // offset of 1.6 puts one boulder on the outer side and one on the inner.
        const vec3 across = glm::normalize(vec3(std::cos(angle), 0, -std::sin(angle)));
        const float side = i % 2 ? 1.6f : -1.6f;
        const float size = RandomRange(SEED + 31, i, 2.4f, 3.6f);
        // Each boulder is lowered by 35 % of its size, about 1 for a size of 3, so that it sits in
        // the water rather than on it.
        Place(scene, "Boulder", boulders[content::Hash(SEED + 32, i) % boulders.size()], kit.rock,
              centre + across * side - vec3(0, 0.35f * size, 0),
              {RandomRange(SEED + 33, i, -10, 10), RandomRange(SEED + 34, i, 0, 360), 0},
              vec3(size, size * 1.1f, size));
        // Keeps the centre line without the sideways offset, so after the last pass it is the
        // middle of the breakwater's end.
        tip = centre;
    }

    // The lighthouse on the breakwater's end: a white tower with red bands, a lit lantern.
    const lumo::gfx::MeshData tower = content::MakeCylinder(16, 0.72f);
    const vec4 red{0.78f, 0.14f, 0.12f, 1};
    MeshBuilder lighthouse;
    lighthouse.Add(content::MakeCylinder(16), Placement({0, 1.0f, 0}, vec3(0), {6.0f, 2.0f, 6.0f}),
                   {0.6f, 0.58f, 0.55f, 1});
    // Four sections of 3, with their bottoms at 2, 5, 8 and 11, stand on the base of 2 and bring
    // the tower to 14. Each starts 7 % of the full width narrower than the one below: 3.6, then
    // 3.35, 3.10 and 2.84.
    for (int band = 0; band < 4; ++band) {
        const float bottom = 2.0f + 3.0f * static_cast<float>(band);
        const float shrink = 1.0f - 0.07f * static_cast<float>(band);
        lighthouse.Add(
            tower, Placement({0, bottom + 1.5f, 0}, vec3(0), {3.6f * shrink, 3.0f, 3.6f * shrink}),
            band % 2 ? red : vec4(0.96f, 0.95f, 0.92f, 1));
    }
    lighthouse.Add(content::MakeCylinder(16), Placement({0, 14.3f, 0}, vec3(0), {3.4f, 0.3f, 3.4f}),
                   {0.2f, 0.2f, 0.2f, 1});
    // The roof is 1.6 high around 17.6, so its underside is at 16.8, just where the lantern placed
    // below ends.
    lighthouse.Add(content::MakeCylinder(16, 0.0f),
                   Placement({0, 17.6f, 0}, vec3(0), {2.6f, 1.6f, 2.6f}), red);
    Place(scene, "Lighthouse", kit.Mesh(std::move(lighthouse).Build(), "saltmere lighthouse"),
          kit.plain, tip);
    // A separate object because it uses the lamp material, while the tower is drawn with the plain
    // one. Its height is 2.2 around 15.7.
    lumo::MeshRenderer& lantern =
        Place(scene, "Lighthouse Lantern", kit.Mesh(content::MakeCylinder(12), "saltmere lantern"),
              kit.lamp, tip + vec3(0, 15.7f, 0), vec3(0), {1.8f, 2.2f, 1.8f});
    // The light sits on the lantern's own object, so it stays with the lantern if that is moved.
    auto& glow = lantern.GetGameObject().AddComponent<lumo::Light>();
    glow.type = lumo::LightType::Point;
    glow.color = {1.0f, 0.8f, 0.5f};
    glow.intensity = 2.0f;
    glow.range = 25.0f;
}

}  // namespace scenes::saltmere
