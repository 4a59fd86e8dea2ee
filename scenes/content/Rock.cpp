/*
 * Shapes a boulder from a lumpy sphere by stretching it, flattening its underside and rebuilding
 * normals and tangents, then colours its vertices. The colours read the final positions and
 * normals, so that step comes last.
 */
#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "scenes/content/MeshGeometry.h"
#include "scenes/content/Noise.h"
#include "scenes/content/Primitives.h"
#include "scenes/content/Props.h"

namespace scenes::content {

lumo::gfx::MeshData MakeRock(std::uint32_t seed) {
    lumo::gfx::MeshData rock = MakeLumpySphere(seed, 0.42f, 32, 20);
    // Draws 10 to 12 stay clear of 0 to 2, which MakeLumpySphere takes from the same seed.
    const glm::vec3 stretch(RandomRange(seed, 10, 0.8f, 1.25f), RandomRange(seed, 11, 0.55f, 0.85f),
                            RandomRange(seed, 12, 0.8f, 1.2f));
    constexpr float BOTTOM = -0.2f;
    // A stretched height of -0.4 becomes -0.2 + 0.15 * -0.2 = -0.23, then -0.06 after the lift of
    // 0.17, so the base sinks slightly into the ground.
    for (glm::vec3& p : rock.positions) {
        glm::vec3 q = p * stretch;
        // Squashed below the ground line: a flat-ish base that rests on what it stands on.
        if (q.y < BOTTOM) q.y = BOTTOM + 0.15f * (q.y - BOTTOM);
        p = q - glm::vec3(0, BOTTOM + 0.03f, 0);
    }
    ComputeNormals(rock);
    ComputeTangents(rock);
    const Noise tint(seed + 1);
    rock.colors.reserve(rock.positions.size());
    for (std::size_t i = 0; i < rock.positions.size(); ++i) {
        // Brings the noise from about [-1, 1] to about [0, 1] as a blend weight.
        const float grain = 0.5f + 0.5f * tint.Fbm(rock.positions[i] * 6.0f, 3);
        // Lichen and dirt settle on the tops.
        const float up = glm::clamp(rock.normals[i].y, 0.0f, 1.0f);
        const glm::vec3 stone =
            glm::mix(glm::vec3(0.33f, 0.32f, 0.30f), glm::vec3(0.55f, 0.53f, 0.49f), grain);
        const glm::vec3 lichen(0.38f, 0.40f, 0.26f);
        rock.colors.emplace_back(glm::mix(stone, lichen, 0.5f * up * up * grain), 1.0f);
    }
    return rock;
}

}  // namespace scenes::content
