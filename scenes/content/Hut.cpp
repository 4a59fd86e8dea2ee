#include <cmath>

#include <glm/common.hpp>
#include <glm/trigonometric.hpp>

#include "scenes/content/MeshBuilder.h"
#include "scenes/content/Noise.h"
#include "scenes/content/Props.h"

namespace scenes::content {
namespace {

constexpr glm::vec4 WALL{0.50f, 0.36f, 0.24f, 1.0f};
constexpr glm::vec4 FRAME{0.28f, 0.20f, 0.14f, 1.0f};
constexpr glm::vec4 ROOF{0.32f, 0.18f, 0.14f, 1.0f};
constexpr float PLANK_WIDTH = 0.22f;
constexpr float WALL_THICKNESS = 0.08f;
constexpr float DOOR_WIDTH = 0.9f;
constexpr float DOOR_HEIGHT = 1.9f;
// How far the floor reaches underground, so the hut can stand on sloping ground.
constexpr float FOOTING = 0.6f;

}  // namespace

lumo::gfx::MeshData MakeHut(std::uint32_t seed) {
    const lumo::gfx::MeshData box = lumo::gfx::MakeCube();
    const float width = RandomRange(seed, 0, 3.4f, 4.6f);  // along x
    const float depth = RandomRange(seed, 1, 2.6f, 3.4f);  // along z
    const float wallHeight = RandomRange(seed, 2, 2.2f, 2.6f);
    const float pitch = RandomRange(seed, 3, 28.0f, 38.0f);  // of the roof, degrees
    const float rise = std::tan(glm::radians(pitch));
    const float floorHeight = 0.25f;
    MeshBuilder hut;
    hut.Add(box,
            Placement({0, 0.5f * (floorHeight - FOOTING), 0}, {},
                      {width + 0.3f, floorHeight + FOOTING, depth + 0.3f}),
            FRAME);

    // Walls of vertical planks; the gable ends (front and back) reach up to the roof line.
    int plank = 0;
    const auto planks = [&](float span, bool gable, const glm::mat4& wall, bool door) {
        const int count = static_cast<int>(std::ceil(span / PLANK_WIDTH));
        const float step = span / count;
        for (int i = 0; i < count; ++i, ++plank) {
            const float x = -0.5f * span + (i + 0.5f) * step;
            float bottom = floorHeight;
            const float top = wallHeight + (gable ? (0.5f * span - std::abs(x)) * rise : 0.0f);
            if (door && std::abs(x) < 0.5f * DOOR_WIDTH) bottom = floorHeight + DOOR_HEIGHT;
            const glm::vec4 color = WALL * RandomRange(seed, 100 + plank, 0.82f, 1.12f);
            hut.Add(box,
                    wall * Placement({x, 0.5f * (bottom + top), 0}, {},
                                     {step * 0.97f, top - bottom, WALL_THICKNESS}),
                    glm::vec4(glm::vec3(color), 1.0f));
        }
    };
    const float halfW = 0.5f * width, halfD = 0.5f * depth;
    planks(width, true, Placement({0, 0, -halfD}), true);
    planks(width, true, Placement({0, 0, halfD}, {0, 180, 0}), false);
    planks(depth - 2 * WALL_THICKNESS, false,
           Placement({-halfW + 0.5f * WALL_THICKNESS, 0, 0}, {0, 90, 0}), false);
    planks(depth - 2 * WALL_THICKNESS, false,
           Placement({halfW - 0.5f * WALL_THICKNESS, 0, 0}, {0, -90, 0}), false);

    // Corner posts and the door frame.
    for (const float sx : {-1.0f, 1.0f})
        for (const float sz : {-1.0f, 1.0f})
            hut.Add(box,
                    Placement({sx * halfW, 0.5f * (floorHeight + wallHeight), sz * halfD}, {},
                              {0.16f, wallHeight - floorHeight, 0.16f}),
                    FRAME);
    for (const float sx : {-1.0f, 1.0f})
        hut.Add(box,
                Placement({sx * (0.5f * DOOR_WIDTH + 0.05f), floorHeight + 0.5f * DOOR_HEIGHT,
                           -halfD - 0.05f},
                          {}, {0.1f, DOOR_HEIGHT, 0.06f}),
                FRAME);
    hut.Add(box,
            Placement({0, floorHeight + DOOR_HEIGHT + 0.05f, -halfD - 0.05f}, {},
                      {DOOR_WIDTH + 0.2f, 0.1f, 0.06f}),
            FRAME);

    // The roof, a submesh of its own: two slabs meeting over the ridge (along z), with eaves
    // past the walls. Each slab's box is turned so its faces' u runs along the ridge.
    hut.EndSubmesh();
    const float eaves = 0.45f;
    const float slope = (halfW + eaves) / std::cos(glm::radians(pitch));
    const float ridge = wallHeight + halfW * rise;
    for (const float side : {-1.0f, 1.0f}) {
        const float run = 0.5f * slope * std::cos(glm::radians(pitch));
        const float drop = 0.5f * slope * std::sin(glm::radians(pitch));
        hut.Add(box,
                Placement({side * run, ridge - drop + 0.08f, 0}, {0, 0, -side * pitch}) *
                    Placement({}, {0, 90, 0}, {depth + 2 * eaves, 0.1f, slope}),
                ROOF);
    }
    hut.Add(box, Placement({0, ridge + 0.1f, 0}, {}, {0.2f, 0.12f, depth + 2 * eaves}), FRAME);
    return std::move(hut).Build();
}

}  // namespace scenes::content
