/*
 * Lays the camp out in rings round one centre point, which the forest, creature and camp life
 * builders also ask for. Huts, log piles and stumps get an angle from their index and a height
 * from the terrain under them, while the fire stones take their height from the centre. The jetty
 * stands apart from the rings, measured from the shoreline at its own x.
 */
#include <array>
#include <cstdint>
#include <memory>

#include <glm/trigonometric.hpp>

#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "scenes/BrinefallParts.h"
#include "scenes/content/Primitives.h"
#include "scenes/content/Props.h"

namespace scenes {

using glm::vec3;

namespace {

constexpr int HUTS = 5;
constexpr int LOG_PILES = 6;
constexpr int LOGS_PER_PILE = 6;
constexpr int FIRE_STONES = 10;

}  // namespace

// Inland is +z, so this lies 24 behind the shoreline at x = -12. The forest keeps its trees 21
// away from it.
glm::vec3 BrinefallCampCentre(const BrinefallWorld& world) {
    return world.terrain.PointAt(-12.0f, world.ShoreAt(-12.0f) + 24.0f);
}

// The woodcutters' camp above the beach: huts round a fire ring, piles of logs, stumps, and a
// jetty out into the cove.
void BuildBrinefallCamp(lumo::Scene& scene, BrinefallWorld& world) {
    const vec3 centre = BrinefallCampCentre(world);
    auto planks =
        world.Standard(BrinefallTexture(content::MakeWoodPlanksImage(2), "planks"), 0.15f);
    // Shingles: boards along the ridge in narrow courses down the roof.
    auto shingles =
        world.Standard(BrinefallTexture(content::MakeWoodPlanksImage(3), "shingles"), 0.1f);
    shingles->SetTextureScale("_MainTex", {2, 6});
    shingles->SetColor("_Color", {1.2f, 1.15f, 1.1f, 1.0f});  // weathered paler than the walls
    for (int i = 0; i < HUTS; ++i) {
        // Angles run from +z towards +x: -150, -88, -26, 36 and 98 degrees, leaving a gap on the
        // seaward side. The lanterns in BrinefallLife.cpp repeat the first, third and fifth, so
        // change both together.
        const float angle = glm::radians(-150.0f + 62.0f * i);
        const float x = centre.x + 17.0f * glm::sin(angle), z = centre.z + 17.0f * glm::cos(angle);
        // Each faces the fire: its door is at -z.
        world
            .Add(scene, "Hut",
                 std::make_shared<lumo::gfx::Mesh>(
                     content::MakeHut(static_cast<std::uint32_t>(100 + i)), "Hut"),
                 planks, world.terrain.PointAt(x, z) - vec3(0, 0.15f, 0),
                 {0, glm::degrees(angle) + 180.0f, 0})
            .sharedMaterials.push_back(shingles);
    }

    auto bark = world.Standard(nullptr, 0.1f);
    // One mesh serves the 36 logs and the 8 stumps; scale alone sets their shape, and the colour
    // goes on each renderer, not on the shared material.
    auto log = std::make_shared<lumo::gfx::Mesh>(content::MakeCylinder(10), "Log");
    const glm::vec4 logColor{0.42f, 0.29f, 0.18f, 1.0f};
    for (int pile = 0; pile < LOG_PILES; ++pile) {
        const float angle = glm::radians(-120.0f + 48.0f * pile + 24.0f);
        const vec3 base = world.terrain.PointAt(centre.x + 22.0f * glm::sin(angle),
                                                centre.z + 22.0f * glm::cos(angle));
        for (int i = 0; i < LOGS_PER_PILE; ++i) {
            // Three logs, then two, then one, centred at heights 0.25, 0.67 and 1.09. A seventh
            // would land exactly on the sixth.
            const int row = i < 3 ? 0 : i < 5 ? 1 : 2;
            // Each row is centred on zero: -0.5, 0, 0.5, then -0.25, 0.25, then 0.
            const float across = (i < 3 ? i - 1.0f : i < 5 ? i - 3.5f : 0.0f) * 0.5f;
            const vec3 offset{across * glm::cos(angle), 0.25f + 0.42f * row,
                              -across * glm::sin(angle)};
            // Lying along the pile's tangent: the cylinder's axis is y, tipped onto z.
            world
                .AddDetail(scene, "Log", log, bark, base + offset,
                           {90, glm::degrees(angle) + 90.0f, 0}, {0.5f, 3.0f, 0.5f})
                .color = logColor;
        }
    }
    for (int i = 0; i < 8; ++i) {
        const float angle = glm::radians(20.0f + 45.0f * i);
        world
            .AddDetail(scene, "Stump", log, bark,
                       world.terrain.PointAt(centre.x + 6.0f * glm::sin(angle),
                                             centre.z + 6.0f * glm::cos(angle)) +
                           vec3(0, 0.2f, 0),
                       vec3(0), {0.8f, 0.9f, 0.8f})
            .color = logColor;
    }
    auto stone = std::make_shared<lumo::gfx::Mesh>(content::MakeRock(31), "Stone");
    auto grey = world.Standard(nullptr, 0.3f);
    for (int i = 0; i < FIRE_STONES; ++i) {
        // Ten stones at 36 degrees close the circle; another count needs another step.
        const float angle = glm::radians(36.0f * i);
        world
            .AddDetail(scene, "Fire Stone", stone, grey,
                       centre + vec3(1.3f * glm::sin(angle), -0.05f, 1.3f * glm::cos(angle)),
                       {0, 40.0f * i, 0}, vec3(0.55f))
            .color = {0.45f, 0.43f, 0.42f, 1.0f};
    }

    // BrinefallCreatures.cpp repeats this x as JETTY_X to place gulls, boat and welding spot, so
    // the two must agree.
    const float x = 14.0f, shore = world.ShoreAt(x);
    // From 5 inland straight out to 22 offshore, then a bend towards +x.
    const std::array<vec3, 3> jetty{vec3{x, 0, shore + 5}, vec3{x, 0, shore - 22},
                                    vec3{x + 6, 0, shore - 34}};
    world.Add(scene, "Jetty",
              std::make_shared<lumo::gfx::Mesh>(content::MakePier(jetty, 4), "Jetty"), planks,
              vec3(0));
}

}  // namespace scenes
