#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Error.h"
#include "scenes/content/Noise.h"
#include "scenes/content/Textures.h"

namespace scenes::content {
namespace {

using glm::vec2;
using glm::vec3;

// What covers a point of a card (0 none, 1 fully) and its colour there.
struct Cover {
    float amount = 0.0f;
    vec3 colour{0.0f};

    // A shape laid over what is there: its colour over the colour below by how much of the
    // point it covers; the first shape's colour whole, so no edge blends towards black.
    void Lay(float shape, vec3 shapeColour) {
        colour = amount > 0.0f ? glm::mix(colour, shapeColour, shape) : shapeColour;
        amount = std::max(amount, shape);
    }
};

// Pixels from the shapes' cover at each pixel centre (uv 0..1, v up), over a transparent
// ground whose colour is the card's mean, so filtering at the edges darkens nothing.
template <typename Shapes>
Image PaintCard(int size, vec3 ground, Shapes shapes) {
    LUMO_CHECK(size >= 16,
               "a card picture needs at least 16 pixels a side, got " + std::to_string(size));
    Image image{size, size, std::vector<std::uint8_t>(static_cast<std::size_t>(size) * size * 4)};
    const float pixel = 1.0f / static_cast<float>(size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const Cover cover = shapes((vec2(x, y) + 0.5f) * pixel, pixel);
            const vec3 c = glm::clamp(
                glm::mix(ground, cover.colour, glm::min(1.0f, 4.0f * cover.amount)), 0.0f, 1.0f);
            std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * size + x) * 4];
            for (int i = 0; i < 3; ++i)
                p[i] = static_cast<std::uint8_t>(std::lround(c[i] * 255.0f));
            p[3] = static_cast<std::uint8_t>(
                std::lround(glm::clamp(cover.amount, 0.0f, 1.0f) * 255.0f));
        }
    return image;
}

// How far inside an edge at signed distance `inside` (positive inside) a pixel's centre is,
// as cover with a pixel's soft rim.
float Edge(float inside, float pixel) { return glm::clamp(0.5f + inside / pixel, 0.0f, 1.0f); }

float DistanceToSegment(vec2 p, vec2 a, vec2 b, float& along) {
    const vec2 ab = b - a;
    along = glm::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + along * ab));
}

struct Leaf {
    vec2 base;
    vec2 direction;  // unit, base to tip
    float length;
    float width;
    vec3 colour;
};

struct Twig {
    vec2 from, to;
    float thickness;
};

}  // namespace

Image MakeLeafCardImage(std::uint32_t seed, int size) {
    const vec3 green(0.22f, 0.34f, 0.11f), yellow(0.46f, 0.48f, 0.16f);
    const vec3 bark(0.25f, 0.19f, 0.13f);
    // A stem up the middle with side twigs, leaves in pairs along each, the stem's tip last.
    std::vector<Twig> twigs;
    std::vector<Leaf> leaves;
    int draw = 0;
    const auto random = [&](float lo, float hi) { return RandomRange(seed, draw++, lo, hi); };
    const vec2 stemBase(0.5f, 0.02f), stemTip(0.5f + random(-0.08f, 0.08f), 0.8f);
    twigs.push_back({stemBase, stemTip, 0.012f});
    constexpr int SIDE_TWIGS = 8;
    for (int i = 0; i < SIDE_TWIGS; ++i) {
        const float t = 0.2f + 0.7f * static_cast<float>(i) / SIDE_TWIGS;
        const float side = i % 2 ? 1.0f : -1.0f;
        const vec2 from = glm::mix(stemBase, stemTip, t);
        const float reach = (0.36f - 0.2f * t) * random(0.8f, 1.1f);
        twigs.push_back(
            {from, from + reach * glm::normalize(vec2(side, random(0.4f, 0.9f))), 0.007f});
    }
    for (const Twig& twig : twigs) {
        const vec2 along = glm::normalize(twig.to - twig.from);
        const vec2 across(-along.y, along.x);
        constexpr int PAIRS = 6;
        for (int k = 1; k <= PAIRS; ++k) {
            const vec2 at = glm::mix(twig.from, twig.to, static_cast<float>(k) / PAIRS);
            for (const float side : {-1.0f, 1.0f}) {
                const vec2 direction = glm::normalize(along * random(0.5f, 1.0f) + side * across);
                const float length = random(0.12f, 0.17f);
                leaves.push_back(
                    {at, direction, length, length * random(0.5f, 0.62f),
                     glm::mix(green, yellow, random(0.0f, 0.6f)) * random(0.8f, 1.15f)});
            }
        }
        leaves.push_back({twig.to - 0.02f * along, along, 0.15f, 0.08f,
                          glm::mix(green, yellow, random(0.2f, 0.8f))});
    }
    return PaintCard(size, green, [&](vec2 p, float pixel) {
        Cover cover;
        for (const Twig& twig : twigs) {
            float along = 0.0f;
            const float d = DistanceToSegment(p, twig.from, twig.to, along);
            const float amount = Edge(twig.thickness * (1.0f - 0.5f * along) - d, pixel);
            if (amount > 0.0f) cover.Lay(amount, bark);
        }
        // Later leaves lie over earlier ones.
        for (const Leaf& leaf : leaves) {
            const vec2 d = p - leaf.base;
            const float u = glm::dot(d, leaf.direction) / leaf.length;  // 0 base, 1 tip
            const float v = (leaf.direction.x * d.y - leaf.direction.y * d.x) / (0.5f * leaf.width);
            if (u < -0.1f || u > 1.1f) continue;
            // A pointed oval: widest a third of the way up.
            const float half = 1.6f * std::sqrt(std::max(0.0f, u)) * std::max(0.0f, 1.0f - u);
            const float amount = Edge((half - std::abs(v)) * 0.5f * leaf.width, pixel);
            if (amount <= 0.0f) continue;
            const float rib = glm::smoothstep(0.0f, 0.12f, std::abs(v));
            const vec3 colour = leaf.colour * (0.75f + 0.35f * u) * (0.8f + 0.2f * rib) *
                                (0.85f + 0.3f * std::abs(v));
            cover.Lay(amount, colour);
        }
        return cover;
    });
}

Image MakeGrassCardImage(std::uint32_t seed, int size) {
    const vec3 root(0.22f, 0.30f, 0.10f), lush(0.34f, 0.46f, 0.15f), dry(0.62f, 0.56f, 0.30f);
    struct Blade {
        float x, lean, height, width;
        vec3 tip;
    };
    constexpr int BLADES = 60;
    std::vector<Blade> blades;
    for (int i = 0; i < BLADES; ++i) {
        const float x = RandomRange(seed, 5 * i, 0.12f, 0.88f);
        blades.push_back({x, RandomRange(seed, 5 * i + 1, -0.35f, 0.35f) + 0.4f * (x - 0.5f),
                          RandomRange(seed, 5 * i + 2, 0.45f, 0.95f),
                          RandomRange(seed, 5 * i + 3, 0.03f, 0.055f),
                          glm::mix(lush, dry, RandomRange(seed, 5 * i + 4, 0.0f, 1.0f))});
    }
    return PaintCard(size, lush, [&](vec2 p, float pixel) {
        Cover cover;
        for (const Blade& blade : blades) {
            const float t = p.y / blade.height;  // 0 root, 1 tip
            if (t > 1.0f) continue;
            // Bending over more towards the tip.
            const float centre =
                glm::clamp(blade.x + blade.lean * t * t * blade.height, 0.05f, 0.95f);
            const float amount =
                Edge(0.5f * blade.width * (1.0f - t) - std::abs(p.x - centre), pixel);
            if (amount <= 0.0f) continue;
            cover.Lay(amount, glm::mix(root, blade.tip, std::sqrt(t)));
        }
        return cover;
    });
}

}  // namespace scenes::content
