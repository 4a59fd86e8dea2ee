// The edge of Saltmere's quay and the gear on it: cut-stone coping, iron bollards, lamps and
// ladders, timber fenders down the wall, and crates, barrels, rope, pots and nets ashore.
#include <array>
#include <cmath>
#include <memory>

#include "engine/gfx/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "scenes/SaltmereParts.h"
#include "scenes/content/MeshBuilder.h"
#include "scenes/content/Noise.h"
#include "scenes/content/Primitives.h"
#include "scenes/content/Props.h"
#include "scenes/content/Shapes.h"

namespace scenes::saltmere {
namespace {

using content::MeshBuilder;
using content::Placement;
using content::RandomRange;
using glm::vec3;
using glm::vec4;

constexpr std::uint32_t SEED = 560;
constexpr float HALF_LENGTH = 0.5f * QUAY_LENGTH - 1.0f;
constexpr vec4 IRON{0.14f, 0.15f, 0.16f, 1};
constexpr float COPING_HEIGHT = 0.26f, COPING_DEPTH = 0.8f;

bool AtAPier(float x, float clearance) {
    for (const float pier : PIER_X)
        if (std::abs(x - pier) < clearance) return true;
    return false;
}

// Coping stones along the edge, overhanging the wall a little, and timber fenders down the wall.
void AddEdge(lumo::Scene& scene, Kit& kit) {
    MeshBuilder coping, fenders;
    for (float x = -HALF_LENGTH; x < HALF_LENGTH;) {
        const float length = RandomRange(SEED, static_cast<int>(x * 10), 0.9f, 1.5f);
        const float middle = x + 0.5f * length;
        x += length + 0.012f;
        if (AtAPier(middle, 2.0f)) continue;  // the piers' planks run onto the quay there
        const float sink = RandomRange(SEED + 1, static_cast<int>(x * 10), 0.0f, 0.025f);
        coping.Add(
            content::MakeBox({length, COPING_HEIGHT, COPING_DEPTH}),
            Placement({middle, QUAY_TOP + COPING_HEIGHT / 2 - 0.12f - sink,
                       kit.quayEdge + COPING_DEPTH / 2 - 0.08f},
                      {0, RandomRange(SEED + 2, static_cast<int>(x * 10), -0.3f, 0.3f), 0}),
            vec4(glm::vec3(RandomRange(SEED + 3, static_cast<int>(x * 10), 0.85f, 1.1f)), 1));
    }
    for (float x = -HALF_LENGTH + 2.0f; x < HALF_LENGTH; x += 4.0f)
        if (!AtAPier(x, 3.0f))
            fenders.Add(content::MakeBox({0.26f, 2.2f, 0.2f}),
                        Placement({x, QUAY_TOP - 1.25f, kit.quayEdge - 0.18f}),
                        vec4(0.8f, 0.75f, 0.68f, 1));
    // Weed and wet stone along the tide line: a skin over the wall's face, its middle a whole
    // tile of the blocks (1.6 m) above the wall's, so the joints run on through it.
    Place(scene, "Quay Tide Line",
          kit.Mesh(std::move(MeshBuilder().Add(content::MakeBox({QUAY_LENGTH, 1.6f, 0.04f}),
                                               glm::mat4(1.0f), vec4(0.42f, 0.44f, 0.33f, 1)))
                       .Build(),
                   "saltmere tide line"),
          kit.quayWall, {0, QUAY_WALL_MIDDLE + 1.6f, kit.quayEdge - 0.03f});
    Place(scene, "Quay Coping", kit.Mesh(std::move(coping).Build(), "saltmere quay coping"),
          kit.coping, vec3(0));
    Place(scene, "Quay Fenders", kit.Mesh(std::move(fenders).Build(), "saltmere quay fenders"),
          kit.wood, vec3(0));
}

// Bollards, lamps and ladders at intervals along the edge.
void AddFurniture(lumo::Scene& scene, Kit& kit) {
    const auto bollard = kit.Mesh(content::MakeBollard(), "saltmere bollard");
    const content::LampMeshes lampMeshes = content::MakeQuayLamp();
    const auto lampIron = kit.Mesh(lampMeshes.iron, "saltmere lamp post");
    const auto lampGlass = kit.Mesh(lampMeshes.glass, "saltmere lantern");
    const auto ladder = kit.Mesh(content::MakeLadder(QUAY_HEIGHT + 1.5f), "saltmere ladder");
    const float edge = kit.quayEdge + 0.55f;
    for (int i = 0; i < 30; ++i) {
        const float x = -116.0f + 8.0f * static_cast<float>(i);
        if (!AtAPier(x, 2.0f))
            Place(scene, "Bollard", bollard, kit.paint, {x, QUAY_TOP + 0.1f, edge},
                  {0, RandomRange(SEED + 4, i, 0, 360), 0})
                .color = IRON;
        if (i % 2 == 0) {
            // Set back from the edge, the arm reaching out over the water side.
            const vec3 foot(x + 4, QUAY_TOP, edge + 2.5f);
            Place(scene, "Lamp Post", lampIron, kit.paint, foot, {0, 180, 0}).color = IRON;
            Place(scene, "Lamp", lampGlass, kit.lamp, foot, {0, 180, 0});
        }
        if (i % 5 == 2)
            Place(scene, "Ladder", ladder, kit.paint,
                  {x + 2, QUAY_TOP + 0.14f, kit.quayEdge - 0.1f});
    }
}

// Cargo and gear ashore, in the strip between the lamps and the houses, and nets hung to dry.
void AddGear(lumo::Scene& scene, Kit& kit) {
    std::array<std::shared_ptr<lumo::gfx::Mesh>, 3> crates, coils;
    for (std::uint32_t i = 0; i < 3; ++i) {
        crates[i] = kit.Mesh(content::MakeCrateStack(SEED + 10 + i), "saltmere crates");
        coils[i] = kit.Mesh(content::MakeRopeCoil(SEED + 20 + i), "saltmere rope coil");
    }
    const auto barrel = kit.Mesh(content::MakeBarrel(), "saltmere barrel");
    const auto pot = kit.Mesh(content::MakeLobsterPot(), "saltmere lobster pot");
    const auto pile = kit.Mesh(content::MakeNetPile(SEED + 30), "saltmere net pile");
    const auto hanging = kit.Mesh(content::MakeHangingNet(SEED + 31, 3.2f, 1.6f), "saltmere net");
    const auto pole = kit.Mesh(content::MakeCylinder(6), "saltmere net pole");
    constexpr std::array<vec4, 4> NETS{{{0.25f, 0.5f, 0.42f, 1},
                                        {0.85f, 0.4f, 0.15f, 1},
                                        {0.2f, 0.35f, 0.6f, 1},
                                        {0.65f, 0.6f, 0.45f, 1}}};
    const float edge = kit.quayEdge;
    for (int i = 0; i < 44; ++i) {
        const float x = RandomRange(SEED + 5, i, -105, 112);
        const float z = edge + RandomRange(SEED + 6, i, 4.0f, 9.0f);
        const vec3 at(x, QUAY_TOP + 0.02f, z);
        const vec3 turn(0, RandomRange(SEED + 7, i, 0, 360), 0);
        const vec4 net = NETS[content::Hash(SEED + 8, i) % NETS.size()];
        switch (content::Hash(SEED + 9, i) % 6) {
            case 0:
            case 1:
                Place(scene, "Crates", crates[content::Hash(SEED + 11, i) % 3], kit.wood, at, turn);
                break;
            case 2:
                for (int k = 0; k < 3; ++k)
                    Place(scene, "Barrel", barrel, kit.wood,
                          at + vec3(0.62f * static_cast<float>(k), 0,
                                    0.1f * static_cast<float>(k % 2)),
                          turn);
                break;
            case 3:
                for (int k = 0; k < 4; ++k)
                    Place(scene, "Lobster Pot", pot, kit.wood,
                          at + vec3(0.65f * static_cast<float>(k % 2),
                                    0.26f * static_cast<float>(k / 2), 0),
                          vec3(0));
                break;
            case 4:
                Place(scene, "Net Pile", pile, kit.net, at, turn).color = net;
                Place(scene, "Rope", coils[content::Hash(SEED + 12, i) % 3], kit.net,
                      at + vec3(1.8f, 0, 0.6f), turn)
                    .color = {0.85f, 0.8f, 0.65f, 1};
                break;
            default:
                Place(scene, "Rope", coils[content::Hash(SEED + 12, i) % 3], kit.net, at, turn)
                    .color = {0.85f, 0.8f, 0.65f, 1};
        }
    }
    // Nets hung between pairs of poles to dry, near the back of the quay.
    for (int i = 0; i < 8; ++i) {
        const float x = -96.0f + 27.0f * static_cast<float>(i) + RandomRange(SEED + 13, i, -4, 4);
        const float z = edge + RandomRange(SEED + 14, i, 11.0f, 13.5f);
        for (const float side : {-1.7f, 1.7f})
            Place(scene, "Net Pole", pole, kit.wood, {x + side, QUAY_TOP + 1.2f, z}, vec3(0),
                  {0.12f, 2.4f, 0.12f});
        Place(scene, "Hanging Net", hanging, kit.net, {x, QUAY_TOP + 2.3f, z}).color =
            NETS[content::Hash(SEED + 15, i) % NETS.size()];
    }
}

}  // namespace

void AddQuayEdge(lumo::Scene& scene, Kit& kit) {
    AddEdge(scene, kit);
    AddFurniture(scene, kit);
    AddGear(scene, kit);
}

}  // namespace scenes::saltmere
