#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/gfx/MeshData.h"
#include "scenes/content/Place.h"
#include "scenes/content/Terrain.h"

namespace lumo {
class GameObject;
class MeshRenderer;
class Scene;
namespace gfx {
class Material;
class Mesh;
class Texture;
}  // namespace gfx
}  // namespace lumo

namespace scenes::saltmere {

// The harbour of Saltmere: a town on the slope above a stone quay, piers with moored boats, a
// breakwater of boulders with a lighthouse, seen in the late afternoon. The sea lies towards -z.
// The controller puts the main camera near the origin, looking along +z, as the off-screen
// phase starts: that eye is just above the water in the fairway, the quay some 60 m ahead.
inline constexpr float WATER_LEVEL = -1.2f;
inline constexpr float SHORELINE = 64.0f;   // z of the water line, give or take its meander
inline constexpr float QUAY_HEIGHT = 1.4f;  // of the deck above the water
inline constexpr float QUAY_TOP = WATER_LEVEL + QUAY_HEIGHT;
inline constexpr float QUAY_LENGTH = 250.0f;  // along x, centred on x = 0
// Where the piers leave the quay (x), and how wide they are.
inline constexpr std::array<float, 3> PIER_X{-62.0f, -12.0f, 38.0f};
inline constexpr float PIER_WIDTH = 3.0f;
// The wall under the quay's sea edge, down into the sea floor's murk, and the height of its middle.
inline constexpr float QUAY_WALL_HEIGHT = QUAY_HEIGHT + 5.0f;
inline constexpr float QUAY_WALL_MIDDLE = QUAY_TOP - QUAY_WALL_HEIGHT / 2 - 0.02f;
inline constexpr glm::vec4 HORIZON{0.86f, 0.78f, 0.66f, 1.0f};
// The time of day (a day fraction: eight in the evening) and the range it moves in. Its start
// applies the time again as from a slider standing at the time itself, e + w t, which leaves it
// where it is for e = t (1 - w).
inline constexpr float TIME_OF_DAY = 5.0f / 6.0f;
inline constexpr float TIME_RANGE = 0.5f;
inline constexpr float EARLIEST_TIME = TIME_OF_DAY * (1.0f - TIME_RANGE);
// Where the sun comes from: over the sea to the south-west at dusk. The time of day sets its pitch.
inline constexpr float SUN_HEADING = 218.0f;
// The sky and the clouds, which the sky-sampling camera alone draws of the scene.
inline constexpr int SKY_LAYER = 9;
inline constexpr int WATER_LAYER = 4;
// The quay's tessellated surfaces: its deck, and the demo's seastar on it. Reflection probes
// leave them out: the flat top of the quay wall beneath stands in.
inline constexpr int QUAY_DECK_LAYER = 10;

// What the load steps share: the ground, the surfaces and the meshes many renderers reuse.
struct Kit {
    Kit();
    // Where the quay's sea edge runs (z), straight along x.
    float quayEdge = 0.0f;
    content::Terrain terrain;
    std::vector<std::shared_ptr<const void>> held;  // textures the materials point at
    std::shared_ptr<lumo::gfx::Material> plain, stone, planks, rock, quay, water, lamp;
    // The harbour's: painted hull planks, weathered wood, paint and iron (vertex colours), net
    // and rope, the quay wall's blocks and the cut stone of its coping.
    std::shared_ptr<lumo::gfx::Material> hull, wood, paint, net, quayWall, coping;

    lumo::gfx::Texture& Keep(lumo::gfx::Texture texture);
    std::shared_ptr<lumo::gfx::Mesh> Mesh(const lumo::gfx::MeshData& data, std::string name);
};

using content::Place;

// The load steps, in order.
void AddSurfaces(Kit& kit);
void AddLandAndSea(lumo::Scene& scene, Kit& kit);
void AddTown(lumo::Scene& scene, Kit& kit);
void AddHarbour(lumo::Scene& scene, Kit& kit);
void AddMarketHall(lumo::Scene& scene, Kit& kit);
// Part of the harbour's step: the quay's coping, bollards, lamps, ladders and fenders, and the
// gear on it.
void AddQuayEdge(lumo::Scene& scene, Kit& kit);
void AddBreakwater(lumo::Scene& scene, Kit& kit);
void AddLightAndCameras(lumo::Scene& scene, Kit& kit);
void AddSky(lumo::Scene& scene, Kit& kit);

}  // namespace scenes::saltmere
