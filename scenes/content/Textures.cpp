/*
 * Makes tiling surface pictures by sampling seeded noise at each pixel, and turns height fields
 * into normal maps. Colour pictures hand Paint a function of the pixel's uv and its x and y;
 * normal maps first fill a size x size height array, then pass it to MakeNormalImage, which takes
 * slopes across the wrapped edges. Tiling rests on one habit throughout: a Noise is built with the
 * same period that uv is later multiplied by, so the two must be changed together. MakeTexture
 * comes last, handing a finished picture's bytes to the graphics layer.
 */
#include "scenes/content/Textures.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Error.h"
#include "scenes/content/Noise.h"
#include "scenes/content/Paint.h"

namespace scenes::content {
namespace {

using glm::vec2;
using glm::vec3;

}  // namespace

// Neither checks nor wraps: x and y must lie inside the picture. The cast comes before the
// multiplication, so the offset is worked out in size_t and not in int.
glm::u8vec4 Image::At(int x, int y) const {
    const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

namespace {

// The rock's relief: broad lumps cut by thin cracks, in about [0, 1].
struct RockHeight {
    explicit RockHeight(std::uint32_t seed)
        : broad(seed, glm::ivec2(4)), cracks(seed + 1, glm::ivec2(6)) {}
    float Body(vec2 uv) const { return broad.Fbm(uv * 4.0f, 6, 0.55f); }
    // 0 in a crack, 1 away from one.
    float Crack(vec2 uv) const {
        // The noise is signed, so its absolute value touches 0 along the curves where it changes
        // sign, and those curves become the cracks. A value of 0.02 either side gives 0.5, and
        // 0.04 or more is whole rock.
        return glm::smoothstep(0.0f, 0.04f, std::abs(cracks.Fbm(uv * 6.0f, 3)));
    }
    Noise broad, cracks;
};

}  // namespace

Image MakeRockImage(std::uint32_t seed, int size) {
    const RockHeight rock(seed);
    return Paint(size, [&](vec2 uv, int x, int y) {
        const float body = rock.Body(uv);
        // Thin dark lines where the crack noise crosses zero.
        const float crack = rock.Crack(uv);
        const float shade = 0.5f + 0.25f * body + 0.04f * Speckle(seed, x, y);
        return glm::mix(vec3(0.46f, 0.44f, 0.41f), vec3(0.58f, 0.55f, 0.50f), body) *
               (0.7f + 0.3f * crack) * (0.8f + 0.4f * shade);
    });
}

Image MakeRockNormalImage(std::uint32_t seed, int size) {
    const RockHeight rock(seed);
    std::vector<float> height(static_cast<std::size_t>(size) * size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const vec2 uv = (vec2(x, y) + 0.5f) / float(size);
            // Speckle gets the same seed and pixel as in MakeRockImage, so at equal sizes the fine
            // bumps fall on the same pixels as the painted specks.
            height[static_cast<std::size_t>(y) * size + x] =
                0.5f * rock.Body(uv) + 0.25f * rock.Crack(uv) + 0.02f * Speckle(seed, x, y);
        }
    // Neighbouring pixels of the smooth relief differ half as much when the size doubles, so the
    // strength grows with size to keep the slopes alike: 7.68 at 256, 15.36 at 512.
    return MakeNormalImage(height, size, 0.03f * static_cast<float>(size));
}

Image MakeBarkImage(std::uint32_t seed, int size) {
    // Eight noise cells across u but only two along v make the fissures about four times as long
    // as they are wide.
    const Noise fissures(seed, glm::ivec2(8, 2)), tone(seed + 1, glm::ivec2(4));
    return Paint(size, [&](vec2 uv, int x, int y) {
        // Ridges running up the trunk (v), split by dark fissures.
        const float ridge =
            glm::smoothstep(0.02f, 0.3f, std::abs(fissures.Fbm(uv * vec2(8, 2), 4)));
        const float patch = tone.Fbm(uv * 4.0f, 3);
        return vec3(0.42f, 0.36f, 0.30f) * (0.45f + 0.55f * ridge) * (1.0f + 0.15f * patch) *
               (1.0f + 0.06f * Speckle(seed, x, y));
    });
}

Image MakeSandImage(std::uint32_t seed, int size) {
    // With 2 cells along u and 16 along v, the ripples come out as long bands lying along u.
    const Noise drifts(seed, glm::ivec2(3)), ripples(seed + 1, glm::ivec2(2, 16));
    return Paint(size, [&](vec2 uv, int x, int y) {
        const float drift = drifts.Fbm(uv * 3.0f, 4);
        const float ripple = ripples.Fbm(uv * vec2(2, 16), 2);
        const float grain = Speckle(seed, x, y);
        return vec3(0.76f, 0.68f, 0.50f) * (1.0f + 0.08f * drift + 0.05f * ripple + 0.07f * grain);
    });
}

Image MakeGrassImage(std::uint32_t seed, int size) {
    const Noise patches(seed, glm::ivec2(4)), blades(seed + 1, glm::ivec2(64, 8));
    return Paint(size, [&](vec2 uv, int x, int y) {
        const float patch = 0.5f + 0.5f * patches.Fbm(uv * 4.0f, 4);
        // Stretched along v: short blades standing up the picture.
        const float blade = blades.Fbm(uv * vec2(64, 8), 2);
        const vec3 lush(0.20f, 0.36f, 0.10f), dry(0.46f, 0.46f, 0.22f);
        // Squaring favours the lush colour: a middling patch of 0.5 takes only a quarter of the
        // dry one.
        return glm::mix(lush, dry, patch * patch) * (1.0f + 0.25f * blade) *
               (1.0f + 0.06f * Speckle(seed, x, y));
    });
}

Image MakeWoodPlanksImage(std::uint32_t seed, int size) {
    constexpr int BOARDS = 4;
    const Noise grain(seed, glm::ivec2(2, 48)), knots(seed + 1, glm::ivec2(6, 24));
    return Paint(size, [&](vec2 uv, int x, int y) {
        // The whole part picks the board and the fraction is the place across it: uv.y 0.3 gives
        // 1.2, so board 1, 0.2 of the way over.
        const float across = uv.y * BOARDS;
        const int board = static_cast<int>(across);
        const float within = across - board;
        // Boards are staggered: each one's grain starts somewhere else.
        const vec2 at(uv.x + RandomRange(seed, board, 0.0f, 1.0f), uv.y);
        // The shift along u does not break the tiling, because the noise repeats along u wherever
        // the sampling starts.
        const float lines = grain.Fbm(at * vec2(2, 48), 3);
        const float knot = glm::smoothstep(0.55f, 0.8f, knots.Value(at * vec2(6, 24)));
        // Counting from 100 keeps these draws apart from the grain shifts, which use 0 to 3 with
        // the same seed.
        const float tone = RandomRange(seed, 100 + board, 0.85f, 1.12f);
        // Falls to 0 at both edges of a board, so each gap is half on one board and half on the
        // next, including across the picture's top and bottom.
        const float gap =
            glm::smoothstep(0.0f, 0.03f, within) * glm::smoothstep(0.0f, 0.03f, 1.0f - within);
        const vec3 wood(0.55f, 0.40f, 0.26f);
        return wood * tone * (1.0f + 0.18f * lines - 0.35f * knot) * (0.35f + 0.65f * gap) *
               (1.0f + 0.04f * Speckle(seed, x, y));
    });
}

Image MakeNormalImage(std::span<const float> height, int size, float strength) {
    LUMO_CHECK(height.size() == static_cast<std::size_t>(size) * size,
               "a normal map's height field must hold size x size values");
    // Adding size first keeps the remainder from going negative: x = -1 reads column size - 1.
    // That covers the one-pixel steps taken below, but not coordinates less than -size.
    const auto h = [&](int x, int y) {
        return height[static_cast<std::size_t>((y + size) % size) * size + (x + size) % size];
    };
    return Paint(size, [&](vec2, int x, int y) {
        const vec2 slope(h(x + 1, y) - h(x - 1, y), h(x, y + 1) - h(x, y - 1));
        // The differences span two pixels, hence the half. With 0.2 on the left, 0.4 on the right
        // and strength 10, x is -1 before normalising, which gives (-0.71, 0, 0.71), stored as
        // about (0.15, 0.5, 0.85). Level ground stores (0.5, 0.5, 1).
        const vec3 n = glm::normalize(vec3(-slope * strength * 0.5f, 1.0f));
        return n * 0.5f + 0.5f;
    });
}

Image MakeWaterNormalImage(std::uint32_t seed, int size, float steepness) {
    const Noise swell(seed, glm::ivec2(4)), chop(seed + 1, glm::ivec2(12));
    std::vector<float> height(static_cast<std::size_t>(size) * size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const vec2 uv = (vec2(x, y) + 0.5f) / float(size);
            // The chop is about a third as high but three times as fine, so it adds slopes about
            // as steep as the swell's.
            height[static_cast<std::size_t>(y) * size + x] =
                swell.Fbm(uv * 4.0f, 4) + 0.35f * chop.Fbm(uv * 12.0f, 2);
        }
    // Slopes in height per pixel, the same at any size.
    return MakeNormalImage(height, size, steepness * static_cast<float>(size));
}

Image MakeGrainImage(std::uint32_t seed, int size) {
    const Noise blotches(seed, glm::ivec2(4)), grit(seed + 1, glm::ivec2(32));
    return Paint(size, [&](vec2 uv, int x, int y) {
        const float blotch = blotches.Fbm(uv * 4.0f, 3);
        // Small stones: the grit noise's peaks, lit from one side.
        const float stone = glm::smoothstep(0.45f, 0.6f, grit.Fbm(uv * 32.0f, 2));
        // One number fills all three channels, which keeps the grit neutral; a stone takes off up
        // to a quarter of the brightness.
        return vec3(0.5f * (1.0f + 0.18f * blotch + 0.12f * Speckle(seed, x, y)) *
                    (1.0f - 0.25f * stone));
    });
}

Image MakeFoamImage(std::uint32_t seed, int size) {
    const Noise cells(seed, glm::ivec2(6)), streaks(seed + 1, glm::ivec2(2, 12));
    return Paint(size, [&](vec2 uv, int x, int y) {
        // Lace: bubbles bunched where the cell noise runs high, drawn out along u.
        const float lace = cells.Fbm(uv * 6.0f, 4) + 0.5f * streaks.Fbm(uv * vec2(2, 12), 2);
        // Lace of -0.05 or less is fully clear and 0.15 is half covered, before the speckle thins
        // it slightly.
        const float alpha =
            glm::smoothstep(-0.05f, 0.35f, lace) * (0.9f + 0.1f * Speckle(seed, x, y));
        return glm::vec4(vec3(0.92f, 0.94f, 0.95f) * (0.9f + 0.1f * lace), alpha);
    });
}

// The pixel bytes must fill the width and height given here, four bytes a pixel, as the Make
// functions above leave them.
lumo::gfx::Texture MakeTexture(const Image& image, std::string name) {
    return lumo::gfx::Texture({.width = image.width,
                               .height = image.height,
                               .filter = lumo::gfx::FilterMode::Trilinear,
                               .wrap = lumo::gfx::WrapMode::Repeat,
                               .mipmaps = true,
                               .anisoLevel = 4,
                               .name = std::move(name)},
                              std::as_bytes(std::span(image.rgba)));
}

}  // namespace scenes::content
