#include <cstdint>
#include <memory>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/gfx/Mesh.h"
#include "scenes/BrinefallParts.h"
#include "scenes/content/Noise.h"
#include "scenes/content/Props.h"
#include "scenes/content/Textures.h"

namespace scenes {

using glm::vec3;

namespace {

constexpr float CHUNK = 16.0f;        // metres a side of the ground one grass renderer covers
constexpr int CLUMPS_PER_CHUNK = 18;  // tries; patchiness and the rules below drop many
constexpr int TUFTS_PER_CLUMP = 10;
constexpr float CLUMP_RADIUS = 1.4f;
constexpr float MEADOW_EDGE = 1.1f;  // above the water: sand below
// Round the camp fire the ground is trodden bare, and under the huts and log piles.
constexpr float FIRE_RING = 8.0f;
constexpr float HUT_RING_INNER = 13.0f, HUT_RING_OUTER = 25.0f;

}  // namespace

// Grass over the meadows behind the beach, in tufts of cards, merged by square of ground.
void BuildBrinefallUndergrowth(lumo::Scene& scene, BrinefallWorld& world) {
    auto grass = BrinefallFoliage(world, content::MakeGrassCardImage(7), "grass");
    const content::Noise patches(8);
    const vec3 camp = BrinefallCampCentre(world);
    std::vector<vec3> roots;
    std::uint32_t chunk = 0;
    for (float x0 = -128.0f; x0 < 128.0f; x0 += CHUNK) {
        const float shore = world.ShoreAt(x0 + 0.5f * CHUNK);
        for (float z0 = shore; z0 < shore + 110.0f; z0 += CHUNK, ++chunk) {
            roots.clear();
            for (int i = 0; i < CLUMPS_PER_CHUNK * TUFTS_PER_CLUMP; ++i) {
                // Tufts bunch round their clump's middle.
                const int clump = i / TUFTS_PER_CLUMP;
                const float x =
                    x0 + CHUNK * content::RandomRange(chunk, 2 * clump, 0.0f, 1.0f) +
                    content::RandomRange(chunk + 500, 2 * i, -CLUMP_RADIUS, CLUMP_RADIUS);
                const float z =
                    z0 + CHUNK * content::RandomRange(chunk, 2 * clump + 1, 0.0f, 1.0f) +
                    content::RandomRange(chunk + 500, 2 * i + 1, -CLUMP_RADIUS, CLUMP_RADIUS);
                const vec3 at = world.terrain.PointAt(x, z);
                const float fromCamp =
                    glm::distance(glm::vec2(at.x, at.z), glm::vec2(camp.x, camp.z));
                if (at.y < MEADOW_EDGE || world.terrain.NormalAt(x, z).y < 0.8f ||
                    fromCamp < FIRE_RING ||
                    (fromCamp > HUT_RING_INNER && fromCamp < HUT_RING_OUTER) ||
                    patches.Fbm(glm::vec2(x, z) / 14.0f, 3) < -0.15f)
                    continue;
                roots.push_back(at);
            }
            if (roots.empty()) continue;
            world.AddDetail(scene, "Grass",
                            std::make_shared<lumo::gfx::Mesh>(
                                content::MakeGrassTufts(roots, 1000 + chunk), "Grass"),
                            grass, vec3(0), vec3(0), vec3(1));
        }
    }
}

}  // namespace scenes
