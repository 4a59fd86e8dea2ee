// The harbour of Saltmere: piers with boats moored along them and more at anchor, the fairway's
// floats, and the breakwater of boulders out to the lighthouse.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/trigonometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/gfx/Mesh.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "scenes/SaltmereParts.h"
#include "scenes/content/Noise.h"
#include "scenes/content/Primitives.h"
#include "scenes/content/Props.h"

namespace scenes::saltmere {
namespace {

using content::BoatKind;
using content::RandomRange;
using glm::vec3;
using glm::vec4;

// Each kind of random choice below adds its own offset to this, so that the yaw, gap and gear of
// one boat number are drawn from different seeds.
constexpr std::uint32_t SEED = 520;
constexpr float PIER_LENGTH = 46.0f;

// A boat's three surfaces, shared by every boat of its build.
struct BoatModel {
    BoatKind kind;
    std::shared_ptr<lumo::gfx::Mesh> hull, deck, fittings;
    // The length runs along the boat's own z and the beam along its x; the mooring loop spaces the
    // boats by them.
    float length, beam;
    // A point in the boat's own space, which PlaceBoat turns into a world position.
    vec3 aftDeck;
};

BoatModel MakeModel(Kit& kit, BoatKind kind, std::uint32_t seed) {
    content::BoatMeshes boat = content::MakeBoat(kind, seed);
    return {kind,
            kit.Mesh(boat.hull, "saltmere boat hull"),
            kit.Mesh(boat.deck, "saltmere boat deck"),
            kit.Mesh(boat.fittings, "saltmere boat fittings"),
            boat.length,
            boat.beam,
            boat.aftDeck};
}

// Gear that boats carry on their after decks.
struct DeckGear {
    std::shared_ptr<lumo::gfx::Mesh> crates, pots, net;
};

// Places the three meshes at one shared pose, then at most one piece of gear. The boat's number n
// picks the gear, so callers pass a running count.
void PlaceBoat(lumo::Scene& scene, Kit& kit, const BoatModel& boat, const DeckGear& gear,
               const vec3& at, float yaw, int n) {
    const vec3 euler(0, yaw, 0);
    Place(scene, "Boat", boat.hull, kit.hull, at, euler);
    Place(scene, "Boat Deck", boat.deck, kit.wood, at, euler);
    Place(scene, "Boat Fittings", boat.fittings, kit.paint, at, euler);
    if (boat.kind == BoatKind::Dinghy) return;
    const float turn = glm::radians(yaw);
    // The after deck's offset turned about y by the yaw, which must match the rotation the meshes
    // get from euler. At 180 degrees x and z change sign: a point at z = -3 lands 3 m towards the
    // quay from the middle of a boat moored bow out.
    const vec3 onDeck =
        at + vec3(boat.aftDeck.x * std::cos(turn) + boat.aftDeck.z * std::sin(turn), boat.aftDeck.y,
                  -boat.aftDeck.x * std::sin(turn) + boat.aftDeck.z * std::cos(turn));
    switch (content::Hash(SEED + 40, n) % 3) {
        case 0:
            Place(scene, "Crates", gear.crates, kit.wood, onDeck, euler + vec3(0, 90, 0));
            break;
        case 1: Place(scene, "Lobster Pots", gear.pots, kit.wood, onDeck, euler); break;
        default:
            Place(scene, "Net", gear.net, kit.net, onDeck, euler, vec3(0.6f)).color = {0.25f, 0.5f,
                                                                                       0.45f, 1};
    }
}

}  // namespace

// Everything is laid out from kit.quayEdge, and a smaller z is further out to sea.
void AddHarbour(lumo::Scene& scene, Kit& kit) {
    // Piers from the quay's edge out to sea, their decks flush with the quay, tyres hung along
    // their sides.
    const auto tyre = kit.Mesh(content::MakeTyreFender(), "saltmere tyre fender");
    for (std::size_t i = 0; i < PIER_X.size(); ++i) {
        const float x = PIER_X[i];
        // The pier starts a metre inland of the quay's edge, so the two overlap and no gap opens
        // at the joint.
        const vec3 path[] = {{x, WATER_LEVEL, kit.quayEdge + 1.0f},
                             {x, WATER_LEVEL, kit.quayEdge - PIER_LENGTH}};
        Place(scene, "Pier",
              kit.Mesh(content::MakePier(path, SEED + static_cast<std::uint32_t>(i),
                                         {.width = PIER_WIDTH, .deckHeight = QUAY_HEIGHT}),
                       "saltmere pier"),
              kit.planks, vec3(0));
        // Tyres hang at 4, 11.5, 19, 26.5, 34 and 41.5 m along each side, 2 cm off it, and the yaw
        // of -90 times the side turns the two rows opposite ways.
        for (const float side : {-1.0f, 1.0f})
            for (float along = 4.0f; along < PIER_LENGTH; along += 7.5f)
                Place(scene, "Tyre", tyre, kit.paint,
                      {x + side * (0.5f * PIER_WIDTH + 0.02f), QUAY_TOP - 0.05f,
                       kit.quayEdge - along},
                      {0, -90.0f * side, 0});
    }

    // Boat builds: a few of each kind, painted apart.
    std::vector<BoatModel> moored, dinghies;
    // The order in this list matters: the six boats at anchor index it directly, so they are the
    // five fishing boats and the first trawler, while the moored ones pick from all seven by hash.
    for (std::uint32_t i = 0; i < 5; ++i)
        moored.push_back(MakeModel(kit, BoatKind::FishingBoat, SEED + 10 + i));
    for (std::uint32_t i = 0; i < 2; ++i)
        moored.push_back(MakeModel(kit, BoatKind::Trawler, SEED + 20 + i));
    for (std::uint32_t i = 0; i < 3; ++i)
        dinghies.push_back(MakeModel(kit, BoatKind::Dinghy, SEED + 25 + i));
    const DeckGear gear{kit.Mesh(content::MakeCrateStack(SEED + 41), "saltmere deck crates"),
                        kit.Mesh(content::MakeLobsterPot(), "saltmere lobster pot"),
                        kit.Mesh(content::MakeNetPile(SEED + 42), "saltmere deck net")};

    // Moored bow out along both sides of the piers, a fender's width off them, end to end.
    int n = 0;
    // The break skips ++n, so the boat that did not fit keeps its number and is tried again, as
    // the same model, at the start of the next row. The later loops count on from there.
    for (const float x : PIER_X)
        for (const float side : {-1.0f, 1.0f})
            for (float along = 5.0f;; ++n) {
                const BoatModel& boat = moored[content::Hash(SEED, n) % moored.size()];
                // A boat covers the stretch from along to along + length and may pass the pier's
                // head by 2 m. At 38 m a boat 11 m long would end at 49, beyond 48, and closes the
                // row; no shorter one is tried.
                if (along + boat.length > PIER_LENGTH + 2.0f) break;
                // From the pier's middle to the boat's middle: a beam of 3 m puts the boat 1.95 m
                // from the pier's side.
                const float off = 0.5f * PIER_WIDTH + 0.45f + 0.5f * boat.beam;
                PlaceBoat(scene, kit, boat, gear,
                          {x + side * off, WATER_LEVEL, kit.quayEdge - along - 0.5f * boat.length},
                          180.0f + RandomRange(SEED + 1, n, -2, 2), n);
                along += boat.length + RandomRange(SEED + 2, n, 1.5f, 4.0f);
            }
    // At anchor out in the harbour, swung to the wind together.
    for (int i = 0; i < 6; ++i, ++n)
        PlaceBoat(scene, kit, moored[static_cast<std::size_t>(i) % moored.size()], gear,
                  {-105.0f + 30.0f * static_cast<float>(i) + RandomRange(SEED + 3, i, -6, 6),
                   WATER_LEVEL, kit.quayEdge - RandomRange(SEED + 4, i, 65, 120)},
                  RandomRange(SEED + 5, i, 200, 240), n);
    // Dinghies lying along the quay wall between the piers, clear of them.
    for (int i = 0; i < 8; ++i, ++n) {
        const float x = -100.0f + 29.0f * static_cast<float>(i) + RandomRange(SEED + 6, i, -3, 3);
        // A place within 4 m of a pier's side stays empty instead of being shifted. The continue
        // still advances i and n, so the other dinghies keep their places, builds and headings.
        if (std::any_of(PIER_X.begin(), PIER_X.end(),
                        [x](float pier) { return std::abs(x - pier) < 0.5f * PIER_WIDTH + 4.0f; }))
            continue;
        PlaceBoat(scene, kit, dinghies[static_cast<std::size_t>(i) % dinghies.size()], gear,
                  {x, WATER_LEVEL, kit.quayEdge - 1.3f}, i % 2 ? 90.0f : -90.0f, n);
    }

    // Floats marking the fairway from the pier heads out to sea, past the off-screen eye.
    const auto buoy = kit.Mesh(lumo::gfx::MakeSphere(8, 6), "saltmere buoy");
    // Two floats share each value of i / 2, giving 32 pairs 14 m wide. They run from 48 m to 116.2
    // m off the quay, drifting 18.6 m east on the way, and whole pairs alternate between white and
    // red.
    for (int i = 0; i < 64; ++i) {
        const float lane = i % 2 ? 1.0f : -1.0f;
        const float along = static_cast<float>(i / 2);
        Place(scene, "Buoy", buoy, kit.paint,
              {lane * 7.0f + 0.6f * along, WATER_LEVEL + 0.1f, kit.quayEdge - 48.0f - 2.2f * along},
              vec3(0), vec3(0.7f))
            .color = i / 2 % 2 ? vec4(0.85f, 0.15f, 0.1f, 1) : vec4(0.95f, 0.95f, 0.9f, 1);
    }

    AddQuayEdge(scene, kit);
}

void AddBreakwater(lumo::Scene& scene, Kit& kit) {
    // Boulders from the quay's east end, out to sea and curving west around the harbour mouth.
    std::vector<std::shared_ptr<lumo::gfx::Mesh>> boulders;
    for (int i = 0; i < 5; ++i)
        boulders.push_back(kit.Mesh(content::MakeRock(SEED + 30 + i), "saltmere boulder"));
    const vec3 root{122.0f, WATER_LEVEL, kit.quayEdge + 4.0f};
    constexpr float RADIUS = 70.0f;
    vec3 tip{};
    for (int i = 0; i < 84; ++i) {
        // The integer division gives both boulders of a pair the same value, from 0 to 41, so
        // along runs from 0 to exactly 1. A change to the count of 84 needs the 41 changed with
        // it.
        const float along = static_cast<float>(i / 2) / 41.0f;  // two boulders abreast
        const float angle = glm::radians(100.0f * along);
        // An arc about a point 70 m west of the root. It starts at the root heading straight out
        // to sea, and at 90 degrees is furthest out; the last 10 degrees bend it back by about 1
        // m.
        const vec3 centre =
            root + vec3(-RADIUS * (1.0f - std::cos(angle)), 0, -RADIUS * std::sin(angle));
        // Points away from the arc's centre, square to the breakwater's course, so the pair lies
        // 1.6 m to either side of the line.
        const vec3 across = glm::normalize(vec3(std::cos(angle), 0, -std::sin(angle)));
        const float side = i % 2 ? 1.6f : -1.6f;
        const float size = RandomRange(SEED + 31, i, 2.4f, 3.6f);
        // Sunk by about a third of its size: at size 3 the boulder's origin lies 1.05 m under the
        // water level.
        Place(scene, "Boulder", boulders[content::Hash(SEED + 32, i) % boulders.size()], kit.rock,
              centre + across * side - vec3(0, 0.35f * size, 0),
              {RandomRange(SEED + 33, i, -10, 10), RandomRange(SEED + 34, i, 0, 360), 0},
              vec3(size, size * 1.1f, size));
        // Keeps the last pair's point on the line, without the sideways shift: about 82 m west and
        // 69 m seaward of the root. The lighthouse stands there.
        tip = centre;
    }

    // The lighthouse on the breakwater's end, its door towards the harbour, its lamp lit.
    const content::LighthouseMeshes lighthouse = content::MakeLighthouse();
    // The four lighthouse meshes share this turn and the tip, so they must move together to stay
    // assembled.
    const vec3 turn(0, 120, 0);
    Place(scene, "Lighthouse", kit.Mesh(lighthouse.tower, "saltmere lighthouse"), kit.paint, tip,
          turn);
    Place(scene, "Lighthouse Footing", kit.Mesh(lighthouse.footing, "saltmere lighthouse footing"),
          kit.coping, tip, turn);
    Place(scene, "Lighthouse Gallery", kit.Mesh(lighthouse.iron, "saltmere lighthouse gallery"),
          kit.paint, tip, turn);
    Place(scene, "Lighthouse Lantern", kit.Mesh(lighthouse.glass, "saltmere lantern"), kit.lamp,
          tip, turn);
    lumo::GameObject& lamp = scene.CreateObject("Lighthouse Lamp");
    // Raised straight up from the tip, so the lighthouse's turn does not affect it.
    lamp.GetTransform().SetPosition(tip + vec3(0, content::LIGHTHOUSE_LAMP_HEIGHT, 0));
    // The lantern's emissive material makes the glass look lit; this light is what falls on the
    // surfaces around it, up to 25 m away.
    auto& glow = lamp.AddComponent<lumo::Light>();
    glow.type = lumo::LightType::Point;
    glow.color = {1.0f, 0.8f, 0.5f};
    glow.intensity = 2.0f;
    glow.range = 25.0f;
}

}  // namespace scenes::saltmere
