/*
 * Builds a tree mesh from a seed: a leaning trunk, four to six leaf clumps on branches around it
 * and a crown clump on top. Each random choice here is drawn with the seed and a slot number of
 * its own, so a new draw with an unused slot leaves the others as they were.
 */
#include <cmath>

#include <glm/common.hpp>
#include <glm/trigonometric.hpp>

#include "scenes/content/MeshBuilder.h"
#include "scenes/content/Noise.h"
#include "scenes/content/Primitives.h"
#include "scenes/content/Props.h"

namespace scenes::content {
namespace {

constexpr glm::vec4 BARK{0.30f, 0.23f, 0.17f, 1.0f};
constexpr glm::vec4 LEAVES{0.16f, 0.30f, 0.10f, 1.0f};
constexpr glm::vec4 SUNLIT_LEAVES{0.30f, 0.42f, 0.14f, 1.0f};

}  // namespace

lumo::gfx::MeshData MakeTree(std::uint32_t seed) {
    const float height = RandomRange(seed, 0, 6.0f, 9.0f);
    const float girth = RandomRange(seed, 1, 0.28f, 0.4f);
    MeshBuilder tree;
    const glm::vec3 trunkTop(RandomRange(seed, 2, -0.4f, 0.4f), 0.6f * height,
                             RandomRange(seed, 3, -0.4f, 0.4f));
    const float lean =
        glm::degrees(std::atan2(glm::length(glm::vec2(trunkTop.x, trunkTop.z)), trunkTop.y));
    const float leanYaw = glm::degrees(std::atan2(trunkTop.x, trunkTop.z));
    // Half of trunkTop is the middle of the trunk, which puts its foot at the origin.
    tree.Add(MakeCylinder(10, 0.45f),
             Placement(0.5f * trunkTop, {lean, leanYaw, 0}, {girth, trunkTop.y, girth}), BARK);

    // Branches from the upper trunk out to the clumps; one clump crowns the trunk.
    const lumo::gfx::MeshData branch = MakeCylinder(6, 0.4f);
    const int clumps = 4 + static_cast<int>(Hash(seed, 4) % 3);
    for (int i = 0; i <= clumps; ++i) {
        const bool crown = i == clumps;
        // Each outer clump has an equal slot and drifts up to 0.6 of it: with five, slots of 72
        // degrees and 43.2 of drift leave neighbours at least 28.8 apart.
        const float around = 360.0f * (i + RandomRange(seed, 10 + i, 0.0f, 0.6f)) / clumps;
        const float reach = crown ? 0.0f : RandomRange(seed, 20 + i, 1.2f, 2.2f);
        const float rise =
            crown ? 0.25f * height : RandomRange(seed, 30 + i, -0.1f, 0.15f) * height;
        const glm::vec3 out(std::sin(glm::radians(around)), 0.0f, std::cos(glm::radians(around)));
        const glm::vec3 base = trunkTop * RandomRange(seed, 40 + i, 0.75f, 1.0f);
        const glm::vec3 centre = trunkTop + out * reach + glm::vec3(0, rise, 0);
        if (!crown) {
            const glm::vec3 span = centre - base;
            const float length = glm::length(span);
            // length cannot be zero: the centre is at least 1.2 out from trunkTop, while base is
            // less than 0.15 off it sideways.
            const float tilt = glm::degrees(std::acos(span.y / length));
            const float yaw = glm::degrees(std::atan2(span.x, span.z));
            tree.Add(branch,
                     Placement(0.5f * (base + centre), {tilt, yaw, 0},
                               {0.4f * girth, length, 0.4f * girth}),
                     BARK);
        }
        const float size = crown ? 4.0f : RandomRange(seed, 50 + i, 2.8f, 3.6f);
        const glm::vec4 color =
            glm::mix(LEAVES, SUNLIT_LEAVES, RandomRange(seed, 60 + i, 0.0f, 1.0f));
        tree.Add(MakeLumpySphere(Hash(seed, 70 + i), 0.3f, 12, 8),
                 Placement(centre, {0, around, 0}, {size, 0.75f * size, size}), color);
    }
    // Build is called on an rvalue, so the builder is spent here.
    return std::move(tree).Build();
}

}  // namespace scenes::content
