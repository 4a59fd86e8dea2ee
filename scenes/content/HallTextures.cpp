// Stone, floor and roof pictures of the market hall, each with the normal map of its relief.
#include <cmath>
#include <cstdint>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "scenes/content/Noise.h"
#include "scenes/content/Textures.h"

namespace scenes::content {
namespace {

using glm::vec2;
using glm::vec3;

// Where a uv falls in a running bond of `rows` courses of `columns` blocks, every other course
// shifted by half a block: the block's number and the uv inside it, 0..1 each way. No joint
// runs along the picture's edges, so its seams cross whole blocks.
struct Cell {
    int id;
    vec2 within;
};
Cell RunningBond(vec2 uv, int columns, int rows) {
    const float v = uv.y * static_cast<float>(rows) + 0.5f;
    const int row = static_cast<int>(std::floor(v)) % rows;
    const float u = uv.x * static_cast<float>(columns) + (row % 2 ? 0.75f : 0.25f);
    const int column = static_cast<int>(std::floor(u)) % columns;
    return {row * columns + column, vec2(u - std::floor(u), v - std::floor(v))};
}

// Near 0 on a joint `width` wide (in block units) round the block, 1 inside it.
float AwayFromJoint(vec2 within, vec2 width) {
    const vec2 edge = glm::min(within, 1.0f - within) / width;
    return glm::smoothstep(0.0f, 1.0f, glm::min(edge.x, edge.y));
}

// The albedo and relief of each pixel from the uv of its centre: the colour and a height, in
// pixels of relief, that the normal map is made of.
template <typename Surface>
SurfaceImages Paint(int size, Surface surface) {
    Image albedo{size, size, std::vector<std::uint8_t>(static_cast<std::size_t>(size) * size * 4)};
    std::vector<float> height(static_cast<std::size_t>(size) * size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * size + x;
            float h = 0.0f;
            const vec3 c = glm::clamp(surface((vec2(x, y) + 0.5f) / float(size), h), 0.0f, 1.0f);
            for (int k = 0; k < 3; ++k)
                albedo.rgba[i * 4 + k] = static_cast<std::uint8_t>(std::lround(c[k] * 255.0f));
            albedo.rgba[i * 4 + 3] = 255;
            height[i] = h;
        }
    return {std::move(albedo), MakeNormalImage(height, size, 1.0f)};
}

}  // namespace

SurfaceImages MakeAshlarImages(std::uint32_t seed, int size) {
    constexpr int COLUMNS = 2, ROWS = 4;
    const Noise grain(seed, glm::ivec2(8)), wear(seed + 1, glm::ivec2(3));
    const float relief = 0.02f * static_cast<float>(size);
    return Paint(size, [&](vec2 uv, float& height) {
        const Cell block = RunningBond(uv, COLUMNS, ROWS);
        const float inside = AwayFromJoint(block.within, vec2(0.035f, 0.07f));
        const float tooling = grain.Fbm(uv * 8.0f, 3);
        const float tone = RandomRange(seed, block.id, 0.84f, 1.1f);
        // Blocks laid a little proud or shy of each other.
        const float set = RandomRange(seed + 2, block.id, -0.3f, 0.3f);
        height = relief * inside * (1.0f + set + 0.15f * tooling);
        const vec3 stone = glm::mix(vec3(0.60f, 0.54f, 0.45f), vec3(0.68f, 0.63f, 0.53f),
                                    0.5f + 0.5f * wear.Fbm(uv * 3.0f, 3));
        const vec3 mortar(0.50f, 0.48f, 0.44f);
        return glm::mix(mortar, stone * tone * (1.0f + 0.08f * tooling), inside);
    });
}

SurfaceImages MakeFlagstoneImages(std::uint32_t seed, int size) {
    constexpr int COLUMNS = 2, ROWS = 3;
    const Noise grain(seed, glm::ivec2(16)), stains(seed + 1, glm::ivec2(4));
    const float relief = 0.012f * static_cast<float>(size);
    return Paint(size, [&](vec2 uv, float& height) {
        const Cell flag = RunningBond(uv, COLUMNS, ROWS);
        const float inside = AwayFromJoint(flag.within, vec2(0.02f, 0.03f));
        const float pitting = grain.Fbm(uv * 16.0f, 3);
        const float stain = stains.Fbm(uv * 4.0f, 4);
        // Each flag sits a little crooked: its own tilt across it.
        const vec2 tilt(RandomRange(seed, 2 * flag.id, -0.15f, 0.15f),
                        RandomRange(seed, 2 * flag.id + 1, -0.15f, 0.15f));
        height = relief * inside * (1.0f + glm::dot(tilt, flag.within - 0.5f) + 0.2f * pitting);
        const vec3 stone = vec3(0.55f, 0.53f, 0.50f) * RandomRange(seed + 2, flag.id, 0.82f, 1.12f);
        return glm::mix(vec3(0.26f, 0.25f, 0.23f), stone * (1.0f + 0.1f * pitting + 0.12f * stain),
                        inside);
    });
}

SurfaceImages MakeRoofTileImages(std::uint32_t seed, int size) {
    constexpr int COLUMNS = 8, ROWS = 8;
    const Noise weather(seed, glm::ivec2(4)), grain(seed + 1, glm::ivec2(32));
    const float relief = 0.04f * static_cast<float>(size);
    return Paint(size, [&](vec2 uv, float& height) {
        const Cell tile = RunningBond(uv, COLUMNS, ROWS);
        // v runs down the slope: a tile rises from under the row above to its own thick lower
        // edge, and curves across its width.
        const float along = 1.0f - tile.within.y;
        const float across = std::sin(3.14159265f * tile.within.x);
        const float gap =
            glm::smoothstep(0.0f, 0.06f, glm::min(tile.within.x, 1.0f - tile.within.x));
        // Some tiles sit higher than their neighbours, or askew.
        const float lift = RandomRange(seed + 2, tile.id, 0.0f, 0.3f);
        const float askew = RandomRange(seed + 3, tile.id, -0.6f, 0.6f) * (tile.within.x - 0.5f);
        height = relief * (0.5f * along + 0.5f * across + lift + askew) * gap;
        const float lichen = glm::smoothstep(0.35f, 0.8f, weather.Fbm(uv * 4.0f, 4));
        const vec3 clay = vec3(0.62f, 0.30f, 0.20f) * RandomRange(seed, tile.id, 0.78f, 1.12f) *
                          (1.0f + 0.06f * grain.Fbm(uv * 32.0f, 2));
        const vec3 weathered = glm::mix(clay, vec3(0.45f, 0.42f, 0.30f), 0.6f * lichen);
        // Shade where the row above overlaps, darker in the gaps.
        return weathered * (0.55f + 0.45f * glm::smoothstep(0.0f, 0.25f, along)) *
               (0.5f + 0.5f * gap);
    });
}

}  // namespace scenes::content
