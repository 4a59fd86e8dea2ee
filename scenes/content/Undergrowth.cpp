/*
 * Builds bushes and grass out of flat cards, each placed by a root, an up direction, a sideways
 * direction, a size and a tint. A bush draws its random values from a running counter, so their
 * order matters, while a tuft works out its numbers from its place in the list of roots. Both
 * return the mesh gathered in a local Cards object.
 */
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "scenes/content/Cards.h"
#include "scenes/content/Noise.h"
#include "scenes/content/Props.h"

namespace scenes::content {
namespace {

constexpr int BUSH_CARDS = 14;
constexpr int CARDS_PER_TUFT = 2;

}  // namespace

lumo::gfx::MeshData MakeBush(std::uint32_t seed) {
    int draw = 0;
    const auto random = [&](float lo, float hi) { return RandomRange(seed, draw++, lo, hi); };
    // Sprigs fanning out of a root just below the ground.
    Cards cards({0, 0.2f, 0}, 0.9f);
    for (int c = 0; c < BUSH_CARDS; ++c) {
        // Cards sit about 25.7 degrees apart and stray by less than 25, so they keep their order
        // round the root.
        const float around = glm::radians(360.0f * c / BUSH_CARDS + random(0.0f, 25.0f));
        const glm::vec3 out(std::sin(around), 0.0f, std::cos(around));
        const glm::vec3 up = glm::normalize(out * random(0.2f, 0.6f) + glm::vec3(0, 1, 0));
        // Level and at right angles to out, and so to up as well, which turns the card's face
        // along the direction it leans.
        const glm::vec3 side(std::cos(around), 0.0f, -std::sin(around));
        cards.Add(glm::vec3(0, -0.15f, 0) + random(0.0f, 0.3f) * out, up, side, random(0.8f, 1.2f),
                  glm::vec3(random(0.85f, 1.15f)));
    }
    return cards.mesh;
}

lumo::gfx::MeshData MakeGrassTufts(std::span<const glm::vec3> roots, std::uint32_t seed,
                                   float height) {
    // Lit as the ground under them is: a mass far below with its normals straight up.
    Cards cards({0, -1e4f, 0}, 1e4f, 0.0f);
    for (std::size_t t = 0; t < roots.size(); ++t) {
        // Three numbers a tuft: the third uses 6, 7 and 8. Roots added at the end leave earlier
        // tufts unchanged.
        const auto n = static_cast<std::int32_t>(3 * t);
        const float turn = RandomRange(seed, n, 0.0f, 180.0f);
        const float size = height * RandomRange(seed, n + 1, 0.7f, 1.3f);
        const glm::vec3 tint(RandomRange(seed, n + 2, 0.8f, 1.2f));
        for (int c = 0; c < CARDS_PER_TUFT; ++c) {
            // The two cards cross at right angles: a turn of 30 gives 30 and 120 degrees.
            const float angle = glm::radians(turn + 180.0f * c / CARDS_PER_TUFT);
            const glm::vec3 side(std::cos(angle), 0.0f, std::sin(angle));
            cards.Add(roots[t] - glm::vec3(0, 0.05f, 0), {0, 1, 0}, side, size, tint);
        }
    }
    return cards.mesh;
}

}  // namespace scenes::content
