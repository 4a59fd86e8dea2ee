/*
 * Builds a tree from one seed: a bent trunk of stacked tapering cylinders, branches with a twig
 * each, and leaf cards over them. The trunk's spine is drawn first, and the branches then read
 * their starting points and widths off it. Bark goes straight into the mesh builder while leaves
 * gather in a separate Cards object, to be joined on after the bark's submesh is closed. Random
 * values come from one running counter, so adding, removing or moving a draw changes what follows
 * it for the same seed.
 */
#include <cmath>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "scenes/content/Cards.h"
#include "scenes/content/MeshBuilder.h"
#include "scenes/content/Noise.h"
#include "scenes/content/Primitives.h"
#include "scenes/content/Props.h"

namespace scenes::content {
namespace {

using glm::vec3;

constexpr glm::vec4 BARK{0.52f, 0.44f, 0.36f, 1.0f};
constexpr int TRUNK_SECTIONS = 3;
constexpr int CROWN_CARDS = 16;
constexpr int CARDS_PER_BRANCH = 9;

// A part of diameter 1 and height 1 along y (a cylinder or cone) stretched from a to b.
glm::mat4 Between(vec3 a, vec3 b, float diameter) {
    // The points must differ, as a zero axis cannot be normalised. The axis keeps its full length
    // in the matrix's second column, which is what stretches the part from height 1 to the
    // distance between a and b.
    const vec3 axis = b - a;
    const vec3 y = glm::normalize(axis);
    // A near-vertical part is crossed with the x axis instead, because a cross product with a
    // nearly parallel vector shrinks to almost nothing.
    const vec3 x =
        glm::normalize(glm::cross(y, std::abs(y.y) < 0.99f ? vec3(0, 1, 0) : vec3(1, 0, 0)));
    const vec3 z = glm::cross(x, y);
    glm::mat4 m(1.0f);
    m[0] = glm::vec4(x * diameter, 0);
    m[1] = glm::vec4(axis, 0);
    m[2] = glm::vec4(z * diameter, 0);
    // The part is centred on its own origin, so y = 0.5 lands on b and y = -0.5 on a.
    m[3] = glm::vec4(0.5f * (a + b), 1);
    return m;
}

}  // namespace

lumo::gfx::MeshData MakeTree(std::uint32_t seed) {
    int draw = 0;
    const auto random = [&](float lo, float hi) { return RandomRange(seed, draw++, lo, hi); };
    const float height = random(7.0f, 10.0f);
    const float girth = random(0.32f, 0.45f);
    MeshBuilder tree;

    // A trunk that wanders a little as it rises, thinning, on a flared foot that reaches below
    // the ground so slopes show no gap.
    std::vector<vec3> spine{{0, -0.4f, 0}};
    // The spine stops at 0.85 of the height: a 9 metre tree has its points at 2.55, 5.1 and 7.65,
    // and leaves fill in above.
    for (int i = 1; i <= TRUNK_SECTIONS; ++i)
        spine.push_back(vec3(random(-0.35f, 0.35f), 0.85f * height * i / TRUNK_SECTIONS,
                             random(-0.35f, 0.35f)));
    const auto thickness = [&](float t) { return girth * (1.0f - 0.72f * t); };
    tree.Add(MakeCylinder(8, 0.6f), Between({0, -0.4f, 0}, {0, 0.5f, 0}, 1.6f * girth), BARK);
    for (int i = 0; i < TRUNK_SECTIONS; ++i) {
        const float t0 = static_cast<float>(i) / TRUNK_SECTIONS, t1 = (i + 1.0f) / TRUNK_SECTIONS;
        // The ratio narrows each section to the width the next one starts with; the first tapers
        // to 0.76.
        tree.Add(MakeCylinder(8, thickness(t1) / thickness(t0)),
                 Between(spine[i], spine[i + 1], thickness(t0)), BARK);
    }
    const auto onTrunk = [&](float t) {
        const float at = t * TRUNK_SECTIONS;
        // Without the limit, t = 1 would give section 3 and read past the spine's end; with it,
        // the last section is used at its full length.
        const int i = glm::min(static_cast<int>(at), TRUNK_SECTIONS - 1);
        return glm::mix(spine[i], spine[i + 1], at - i);
    };

    // The crown: branches climbing out from the upper trunk with a twig each, leaf cards along
    // their outer parts and round the trunk's top.
    const vec3 top = spine.back();
    const vec3 crownCentre = top - vec3(0, 0.18f * height, 0);
    const float crownRadius = 0.38f * height;
    Cards cards(crownCentre, crownRadius);
    const glm::vec3 leafTint(random(0.85f, 1.1f), random(0.9f, 1.1f), random(0.8f, 1.0f));
    const auto card = [&](vec3 base, vec3 out, float size) {
        const vec3 up = glm::normalize(
            out + vec3(random(-0.6f, 0.6f), random(0.1f, 0.8f), random(-0.6f, 0.6f)));
        const vec3 side = glm::normalize(
            glm::cross(up, vec3(random(-1, 1), random(-1, 1), random(-1, 1)) + 0.01f));
        cards.Add(base, up, side, size, leafTint * random(0.85f, 1.15f));
    };
    const lumo::gfx::MeshData limb = MakeCylinder(6, 0.25f);
    // Hashed from a fixed number, so the count itself uses up no draw.
    const int branches = 6 + static_cast<int>(Hash(seed, 1000) % 3);
    for (int b = 0; b < branches; ++b) {
        // Each branch has its own slot up the trunk, so they climb in order: with 6 branches the
        // first starts between 0.45 and 0.51, the last between 0.825 and 0.885.
        const float t = 0.45f + 0.45f * (b + random(0.0f, 0.8f)) / branches;
        // Turning by roughly the golden angle keeps successive branches from lining up above one
        // another.
        const float around = glm::radians(137.5f * b + random(-20.0f, 20.0f));
        const vec3 out(std::sin(around), 0.0f, std::cos(around));
        const float length = crownRadius * random(0.8f, 1.15f) * (1.1f - 0.4f * t);
        const vec3 base = onTrunk(t);
        const vec3 tip = base + length * glm::normalize(out + vec3(0, random(0.5f, 1.1f), 0));
        tree.Add(limb, Between(base, tip, 0.45f * thickness(t)), BARK);
        const vec3 fork = glm::mix(base, tip, 0.5f);
        const vec3 twigTip =
            fork + 0.5f * length *
                       glm::normalize(out + vec3(random(-0.8f, 0.8f), 0.9f, random(-0.8f, 0.8f)));
        tree.Add(limb, Between(fork, twigTip, 0.25f * thickness(t)), BARK);
        for (int c = 0; c < CARDS_PER_BRANCH; ++c) {
            // Every third card goes on the twig, so of nine, six follow the branch and three the
            // twig.
            const bool onTwig = c % 3 == 2;
            const vec3 from = onTwig ? fork : base, to = onTwig ? twigTip : tip;
            card(glm::mix(from, to, random(0.35f, 1.0f)), glm::normalize(to - from),
                 random(2.0f, 2.8f));
        }
    }
    for (int c = 0; c < CROWN_CARDS; ++c) {
        const float around = glm::radians(360.0f * c / CROWN_CARDS + random(0.0f, 20.0f));
        const vec3 out(std::sin(around), random(0.2f, 1.0f), std::cos(around));
        card(top + vec3(0, random(-0.25f, 0.05f) * height, 0), glm::normalize(out),
             random(2.2f, 3.0f));
    }
    // Closes the bark before the leaves are added, so that the two can be drawn with different
    // materials.
    tree.EndSubmesh();
    tree.Add(cards.mesh);
    return std::move(tree).Build();
}

}  // namespace scenes::content
