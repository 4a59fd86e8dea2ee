// The harbour town's plaster, clay tiles and painted boards: each surface's relief is one
// function of the uv, which its albedo shades and its normal map takes the slopes of.
#include <cmath>
#include <cstdint>
#include <vector>

#include <glm/common.hpp>
#include <glm/ext/scalar_constants.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "scenes/content/Noise.h"
#include "scenes/content/Paint.h"
#include "scenes/content/Textures.h"

namespace scenes::content {
namespace {

using glm::vec2;
using glm::vec3;

template <typename Height>
Image NormalsOf(int size, float strength, Height height) {
    std::vector<float> field(static_cast<std::size_t>(size) * size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            field[static_cast<std::size_t>(y) * size + x] =
                height((vec2(x, y) + 0.5f) / float(size));
    return MakeNormalImage(field, size, strength);
}

class Plaster {
public:
    explicit Plaster(std::uint32_t seed)
        : cast(seed, glm::ivec2(24)),
          stains(seed + 1, glm::ivec2(3)),
          streaks(seed + 2, glm::ivec2(20, 2)),
          flaking(seed + 3, glm::ivec2(5)) {}

    // Where the plaster has fallen off to the stone under it, 0 to 1.
    float Bare(vec2 uv) const { return glm::smoothstep(0.52f, 0.6f, flaking.Fbm(uv * 5.0f, 4)); }
    float Height(vec2 uv) const { return 0.4f * cast.Fbm(uv * 24.0f, 2) - Bare(uv); }
    vec3 Colour(vec2 uv, std::uint32_t seed, int x, int y) const {
        const float stain = 0.5f + 0.5f * stains.Fbm(uv * 3.0f, 4);
        const float streak = glm::max(0.0f, streaks.Fbm(uv * vec2(20, 2), 2));
        const vec3 paint = vec3(0.94f, 0.92f, 0.88f) * (1.0f - 0.12f * stain) *
                           (1.0f - 0.1f * streak) * (1.0f + 0.05f * cast.Fbm(uv * 24.0f, 2));
        const vec3 stone = vec3(0.6f, 0.55f, 0.48f) * (1.0f + 0.1f * Speckle(seed, x, y));
        return glm::mix(paint, stone, Bare(uv)) * (1.0f + 0.025f * Speckle(seed + 9, x, y));
    }

private:
    Noise cast, stains, streaks, flaking;
};

constexpr float TILE_COLUMNS = 8.0f;
constexpr float TILE_ROWS = 4.0f;

class RoofTiles {
public:
    explicit RoofTiles(std::uint32_t seed) : seed(seed), grime(seed + 1, glm::ivec2(4)) {}

    // Across a tile: 0 at its edges, 1 along its crown, shifted a little tile by tile.
    float Curve(vec2 uv) const {
        const vec2 cell = Cell(uv);
        const vec2 tile = glm::floor(cell);
        const float shift = RandomRange(seed, Index(tile), -0.05f, 0.05f);
        const float across =
            glm::clamp((cell.x - tile.x - 0.5f - shift) * 1.08f + 0.5f, 0.0f, 1.0f);
        return std::sqrt(std::sin(glm::pi<float>() * across));
    }
    // Up the slope within a row, 0 at its lower lip.
    static float Along(vec2 uv) { return glm::fract(Cell(uv).y); }
    float Height(vec2 uv) const {
        const float lip = 1.0f - Along(uv);
        return Curve(uv) * (0.75f + 0.25f * lip) + 0.35f * lip;
    }
    vec3 Colour(vec2 uv, int x, int y) const {
        const vec2 tile = glm::floor(Cell(uv));
        const float tone = RandomRange(seed + 2, Index(tile), 0.0f, 1.0f);
        const vec3 clay = glm::mix(vec3(0.70f, 0.33f, 0.19f), vec3(0.62f, 0.40f, 0.27f), tone) *
                          RandomRange(seed + 3, Index(tile), 0.82f, 1.08f);
        // Dark between the tiles and in the shadow under the next row's lip; lichen and soot
        // in patches.
        const float shade =
            (0.45f + 0.55f * Curve(uv)) * (1.0f - 0.4f * glm::smoothstep(0.82f, 1.0f, Along(uv)));
        const float dirt = glm::smoothstep(0.1f, 0.7f, grime.Fbm(uv * 4.0f, 4));
        return glm::mix(clay, vec3(0.42f, 0.40f, 0.32f), 0.45f * dirt) * shade *
               (1.0f + 0.06f * Speckle(seed, x, y));
    }

private:
    // In tiles, half a tile off, so that the picture's edges run through the tiles' middles.
    static vec2 Cell(vec2 uv) { return uv * vec2(TILE_COLUMNS, TILE_ROWS) + 0.5f; }
    // Of a tile, the same for the one half a picture's edge cuts as for the other.
    static std::int32_t Index(vec2 tile) {
        const int column = static_cast<int>(tile.x) % static_cast<int>(TILE_COLUMNS);
        const int row = static_cast<int>(tile.y) % static_cast<int>(TILE_ROWS);
        return row * static_cast<int>(TILE_COLUMNS) + column;
    }
    std::uint32_t seed;
    Noise grime;
};

constexpr float BOARDS = 4.0f;

class PaintedBoards {
public:
    explicit PaintedBoards(std::uint32_t seed)
        : seed(seed), grain(seed, glm::ivec2(2, 48)), wear(seed + 1, glm::ivec2(8)) {}

    // Half a board off, so that the picture's edges run along the boards' middles.
    static float Across(vec2 uv) { return uv.y * BOARDS + 0.5f; }
    float Gap(vec2 uv) const {
        const float within = glm::fract(Across(uv));
        return 1.0f -
               glm::smoothstep(0.0f, 0.05f, within) * glm::smoothstep(0.0f, 0.05f, 1.0f - within);
    }
    // Paint worn off to the wood, 0 to 1.
    float Worn(vec2 uv) const { return glm::smoothstep(0.45f, 0.6f, wear.Fbm(uv * 8.0f, 4)); }
    float Height(vec2 uv) const {
        return -Gap(uv) + 0.08f * grain.Fbm(uv * vec2(2, 48), 3) - 0.15f * Worn(uv);
    }
    vec3 Colour(vec2 uv, int x, int y) const {
        const int board = static_cast<int>(Across(uv)) % static_cast<int>(BOARDS);
        const float lines = grain.Fbm(uv * vec2(2, 48), 3);
        const vec3 paint =
            vec3(0.9f) * RandomRange(seed, board, 0.9f, 1.02f) * (1.0f + 0.04f * lines);
        const vec3 wood = vec3(0.5f, 0.38f, 0.26f) * (1.0f + 0.2f * lines);
        return glm::mix(paint, wood, Worn(uv)) * (1.0f - 0.6f * Gap(uv)) *
               (1.0f + 0.03f * Speckle(seed, x, y));
    }

private:
    std::uint32_t seed;
    Noise grain, wear;
};

}  // namespace

Image MakePlasterImage(std::uint32_t seed, int size) {
    const Plaster plaster(seed);
    return Paint(size, [&](vec2 uv, int x, int y) { return plaster.Colour(uv, seed, x, y); });
}

Image MakePlasterNormalImage(std::uint32_t seed, int size) {
    const Plaster plaster(seed);
    return NormalsOf(size, 0.008f * size, [&](vec2 uv) { return plaster.Height(uv); });
}

Image MakeRoofTilesImage(std::uint32_t seed, int size) {
    const RoofTiles tiles(seed);
    return Paint(size, [&](vec2 uv, int x, int y) { return tiles.Colour(uv, x, y); });
}

Image MakeRoofTilesNormalImage(std::uint32_t seed, int size) {
    const RoofTiles tiles(seed);
    return NormalsOf(size, 0.03f * size, [&](vec2 uv) { return tiles.Height(uv); });
}

Image MakePaintedBoardsImage(std::uint32_t seed, int size) {
    const PaintedBoards boards(seed);
    return Paint(size, [&](vec2 uv, int x, int y) { return boards.Colour(uv, x, y); });
}

Image MakePaintedBoardsNormalImage(std::uint32_t seed, int size) {
    const PaintedBoards boards(seed);
    return NormalsOf(size, 0.02f * size, [&](vec2 uv) { return boards.Height(uv); });
}

}  // namespace scenes::content
