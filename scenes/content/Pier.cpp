/*
 * Lays a plank pier along a polyline and merges it into one mesh. MakePier walks the path segment
 * by segment, adding two beams, then planks, then pairs of posts, through a MeshBuilder that
 * shares one box and one cylinder. Distances to the next plank and post, and their running counts,
 * pass from segment to segment. Variation comes from hashed draws numbered by those counts, so a
 * seed and path repeat exactly.
 */
#include <cmath>
#include <string>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/Error.h"
#include "scenes/content/MeshBuilder.h"
#include "scenes/content/Noise.h"
#include "scenes/content/Primitives.h"
#include "scenes/content/Props.h"

namespace scenes::content {
namespace {

constexpr glm::vec4 PLANK{0.55f, 0.42f, 0.30f, 1.0f};
constexpr glm::vec4 WEATHERED{0.48f, 0.45f, 0.40f, 1.0f};
constexpr glm::vec4 POST{0.30f, 0.24f, 0.18f, 1.0f};
constexpr float PLANK_THICKNESS = 0.06f;
constexpr float BEAM_HEIGHT = 0.18f;
constexpr float POST_RADIUS = 0.13f;
constexpr float RAIL_HEIGHT = 0.9f;  // of the posts standing up at the edges

}  // namespace

lumo::gfx::MeshData MakePier(std::span<const glm::vec3> path, std::uint32_t seed,
                             const PierDesc& desc) {
    LUMO_CHECK(path.size() >= 2,
               "a pier needs a path of two points at least, got " + std::to_string(path.size()));
    const lumo::gfx::MeshData box = lumo::gfx::MakeCube();
    const lumo::gfx::MeshData post = MakeCylinder(8);
    MeshBuilder pier;
    // Never reset per segment: plank numbers the random draws, and pair decides which posts are
    // tall.
    int plank = 0, pair = 0;
    // Carried over segments, so planks and posts keep their spacing round the bends.
    float toNextPlank = 0.5f * desc.plankPitch, toNextPost = 0.0f;
    for (std::size_t s = 0; s + 1 < path.size(); ++s) {
        const glm::vec3 from = path[s], to = path[s + 1];
        const float length = glm::length(to - from);
        // Repeated path points would otherwise lead to a division by zero below.
        if (length <= 0.0f) continue;
        const glm::vec3 along = (to - from) / length;
        // Yaw 0 looks along +z and 90 along +x, which turns the boxes' z axis to the path.
        const float yaw = glm::degrees(std::atan2(along.x, along.z));
        // A level vector at right angles to the path; for +z it is +x. A segment going straight up
        // has none, so segments need some horizontal run.
        const glm::vec3 across = glm::normalize(glm::vec3(along.z, 0.0f, -along.x));
        const glm::vec3 deck(0.0f, desc.deckHeight, 0.0f);
        // At the default width of 2.4 the beams sit 0.85 either side of the middle, their tops
        // level with the planks' undersides.
        for (const float side : {-1.0f, 1.0f}) {
            const glm::vec3 middle = 0.5f * (from + to) + deck +
                                     glm::vec3(0, -PLANK_THICKNESS - 0.5f * BEAM_HEIGHT, 0) +
                                     across * side * (0.5f * desc.width - 0.35f);
            pier.Add(box, Placement(middle, {0, yaw, 0}, {0.16f, BEAM_HEIGHT, length}), POST);
        }
        // The pitch must be positive for this to end. With pitch 0.3 and length 1, planks land at
        // 0.15, 0.45 and 0.75, and the remaining 1.05 - 1 = 0.05 starts the next segment.
        for (; toNextPlank < length; toNextPlank += desc.plankPitch, ++plank) {
            // Five draw numbers belong to a plank: 0 to 4 for the first, 5 to 9 for the second. A
            // sixth use would need a larger stride.
            const glm::vec3 at =
                from + along * toNextPlank + deck +
                glm::vec3(0, RandomRange(seed, 5 * plank, -0.012f, 0.012f) - 0.5f * PLANK_THICKNESS,
                          0);
            const float turn = RandomRange(seed, 5 * plank + 1, -2.0f, 2.0f);
            const float plankLength = desc.width * RandomRange(seed, 5 * plank + 2, 0.94f, 1.04f);
            // The brightness factor scales alpha too, so Add is given the rgb with alpha set back
            // to 1.
            const glm::vec4 color =
                glm::mix(PLANK, WEATHERED, RandomRange(seed, 5 * plank + 3, 0.0f, 1.0f)) *
                RandomRange(seed, 5 * plank + 4, 0.85f, 1.1f);
            // The extra 90 degrees lays the box's long z axis across the path. Its width is 0.86
            // of the pitch, leaving a gap of 0.042 at the default 0.3.
            pier.Add(box,
                     Placement(at, {0, yaw + 90.0f + turn, 0},
                               {0.86f * desc.plankPitch, PLANK_THICKNESS, plankLength}),
                     glm::vec4(glm::vec3(color), 1.0f));
        }
        toNextPlank -= length;
        for (; toNextPost < length; toNextPost += desc.postSpacing, ++pair) {
            const glm::vec3 foot = from + along * toNextPost;
            for (const float side : {-1.0f, 1.0f}) {
                // Every other pair stands up past the deck, as a pier's bollards do.
                const float top =
                    desc.deckHeight + (pair % 2 == 0 ? RAIL_HEIGHT : -PLANK_THICKNESS);
                // By default a tall post has its top at 1.2 + 0.9 = 2.1 and is 5.1 high, so its
                // centre is at -0.45 and its foot at -3.
                const float height = top + desc.postDepth;
                const glm::vec3 centre = foot + across * side * (0.5f * desc.width - 0.1f) +
                                         glm::vec3(0, top - 0.5f * height, 0);
                // Another seed keeps the leans apart from the plank draws; the two sides take even
                // and odd numbers.
                const float lean = RandomRange(seed + 1, 2 * pair + (side > 0), -1.5f, 1.5f);
                pier.Add(
                    post,
                    Placement(centre, {lean, yaw, 0}, {2 * POST_RADIUS, height, 2 * POST_RADIUS}),
                    POST);
            }
        }
        toNextPost -= length;
    }
    return std::move(pier).Build();
}

}  // namespace scenes::content
