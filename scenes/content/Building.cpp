/*
 * Assembles a flat-roofed town house as one mesh out of scaled and coloured copies of a cube. The
 * body and plinth come first, then doors and windows wall by wall, then the parapet, cornice and
 * roof. Each wall has a frame that turns its local -z outwards, so one set of offsets serves all
 * four. Colours and shades are drawn from the seed, so the same arguments give the same house.
 */
#include <cmath>
#include <string>

#include <glm/common.hpp>

#include "engine/core/Error.h"
#include "scenes/content/MeshBuilder.h"
#include "scenes/content/Noise.h"
#include "scenes/content/Props.h"

namespace scenes::content {
namespace {

// Harbour-town plaster colours, picked by the seed.
constexpr glm::vec4 PLASTER[] = {{0.85f, 0.80f, 0.68f, 1.0f},
                                 {0.78f, 0.52f, 0.38f, 1.0f},
                                 {0.62f, 0.70f, 0.74f, 1.0f},
                                 {0.88f, 0.86f, 0.82f, 1.0f},
                                 {0.80f, 0.68f, 0.42f, 1.0f}};
constexpr glm::vec4 GLASS{0.10f, 0.14f, 0.18f, 1.0f};
constexpr glm::vec4 TRIM{0.92f, 0.92f, 0.90f, 1.0f};
// Colours both the plinth and the roof slab.
constexpr glm::vec4 BASE{0.35f, 0.33f, 0.31f, 1.0f};
constexpr glm::vec4 DOOR{0.25f, 0.17f, 0.12f, 1.0f};
constexpr float STOREY = 3.2f;
// The least width a window column gets; the columns are then stretched to fill the wall.
constexpr float WINDOW_SPACING = 2.6f;
constexpr glm::vec2 WINDOW{1.1f, 1.5f};
constexpr float PARAPET = 0.6f;

}  // namespace

lumo::gfx::MeshData MakeBuilding(std::uint32_t seed, int floors, float width, float depth) {
    // A wall narrower than one spacing would get 0 columns, and the step below would divide by
    // zero.
    LUMO_CHECK(floors >= 1 && width >= WINDOW_SPACING && depth >= WINDOW_SPACING,
               "a building needs a floor and " + std::to_string(WINDOW_SPACING) +
                   " m a side, got " + std::to_string(floors) + " floors of " +
                   std::to_string(width) + " x " + std::to_string(depth));
    const lumo::gfx::MeshData box = lumo::gfx::MakeCube();
    const float height = floors * STOREY;
    // Draws 0 and 1 belong to the plaster and the windows start at 10, so adding a window does not
    // change the wall colour.
    const glm::vec4 plaster = PLASTER[Hash(seed, 0) % (sizeof(PLASTER) / sizeof(PLASTER[0]))] *
                              glm::vec4(glm::vec3(RandomRange(seed, 1, 0.9f, 1.05f)), 1.0f);
    MeshBuilder building;
    building.Add(box, Placement({0, 0.5f * height, 0}, {}, {width, height, depth}), plaster);
    // The plinth reaches a metre underground, so the block can stand on sloping ground.
    building.Add(box, Placement({0, -0.1f, 0}, {}, {width + 0.1f, 1.8f, depth + 0.1f}), BASE);

    // Each side faces out along its local -z: windows sit just proud of the wall, with a sill.
    const float halfW = 0.5f * width, halfD = 0.5f * depth;
    struct Side {
        glm::mat4 frame;
        float span;
        bool front;
    };
    const Side sides[] = {{Placement({0, 0, -halfD}), width, true},
                          {Placement({0, 0, halfD}, {0, 180, 0}), width, false},
                          {Placement({-halfW, 0, 0}, {0, 90, 0}), depth, false},
                          {Placement({halfW, 0, 0}, {0, -90, 0}), depth, false}};
    int window = 0;
    for (const Side& side : sides) {
        // A wall of 8 gives 8 / 2.6 = 3 columns after rounding down, each 2.67 wide, with centres
        // at -2.67, 0 and 2.67.
        const int columns = static_cast<int>(side.span / WINDOW_SPACING);
        const float step = side.span / columns;
        for (int floor = 0; floor < floors; ++floor) {
            for (int c = 0; c < columns; ++c, ++window) {
                const float x = -0.5f * side.span + (c + 0.5f) * step;
                const float y = floor * STOREY + 0.55f * STOREY;
                // With an even number of columns the door is off centre: a front of 7 has 2
                // columns, and the door takes the one at x = 1.75.
                const bool door = side.front && floor == 0 && c == columns / 2;
                if (door) {
                    building.Add(box,
                                 side.frame * Placement({x, 1.2f, -0.03f}, {}, {1.3f, 2.4f, 0.08f}),
                                 DOOR);
                    // The loop still advances window, so the door uses up a number too.
                    continue;
                }
                // Some windows are lit from inside or have their shutters half closed.
                const float shade = RandomRange(seed, 10 + window, 0.6f, 1.6f);
                building.Add(box,
                             side.frame * Placement({x, y, -0.02f}, {},
                                                    {WINDOW.x + 0.16f, WINDOW.y + 0.16f, 0.04f}),
                             TRIM);
                // The pane spans 0.02 to 0.06 out from the wall and the trim behind it 0 to 0.04,
                // so the glass shows in front and the trim is left as a border 0.08 wide.
                building.Add(
                    box, side.frame * Placement({x, y, -0.04f}, {}, {WINDOW.x, WINDOW.y, 0.04f}),
                    glm::vec4(glm::vec3(GLASS) * shade, 1.0f));
                building.Add(box,
                             side.frame * Placement({x, y - 0.5f * WINDOW.y - 0.1f, -0.08f}, {},
                                                    {WINDOW.x + 0.3f, 0.08f, 0.16f}),
                             TRIM);
            }
        }
    }
    // The parapet round the flat roof, and a cornice under it.
    for (const Side& side : sides) {
        // Its outer face is flush with the wall and its thickness goes inwards. Its top is the
        // highest point of the mesh, which AddTown measures as the roof: 2 floors give 6.4 + 0.6 =
        // 7.
        building.Add(box,
                     side.frame * Placement({0, height + 0.5f * PARAPET, 0.1f}, {},
                                            {side.span + 0.2f, PARAPET, 0.2f}),
                     plaster);
        building.Add(
            box,
            side.frame * Placement({0, height - 0.1f, -0.05f}, {}, {side.span + 0.3f, 0.2f, 0.3f}),
            TRIM);
    }
    // Inset by 0.1 a side, so its edges end inside the parapet, which is 0.2 thick.
    building.Add(box, Placement({0, height + 0.05f, 0}, {}, {width - 0.2f, 0.1f, depth - 0.2f}),
                 BASE);
    return std::move(building).Build();
}

}  // namespace scenes::content
