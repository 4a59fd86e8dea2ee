// The harbour's surfaces: stone, painted and weathered wood and netting, each a picture and a
// normal map from one height field.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <glm/common.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Error.h"
#include "scenes/content/Noise.h"
#include "scenes/content/Textures.h"

namespace scenes::content {
namespace {

using glm::vec2;
using glm::vec3;

// What a surface function returns for one pixel. Depths meant as a share of the picture are
// multiplied by its size before they go in here, so they keep their proportion at any resolution;
// plain numbers stay the same count of pixels.
struct Texel {
    vec3 colour;
    float height;  // in pixels of the picture
};

// Each pixel's colour and height from the uv of its centre and its pixel coordinates.
SurfaceImages Surface(int size, const std::function<Texel(vec2, int, int)>& texel) {
    // A power of two has a single bit set, so 256 & 255 is 0 and passes, while 384 & 383 is 256
    // and is refused. The lower bound also shuts out zero and negative sizes before anything is
    // allocated.
    LUMO_CHECK(size >= 4 && (size & (size - 1)) == 0,
               "a tiling surface's size must be a power of two, got " + std::to_string(size));
    SurfaceImages images{{size, size, std::vector<std::uint8_t>(std::size_t(size) * size * 4)}, {}};
    std::vector<float> height(std::size_t(size) * size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Sampling at pixel centres keeps uv strictly between 0 and 1. The surfaces below rely
            // on that where they cast to int in place of rounding down.
            const Texel t = texel((vec2(x, y) + 0.5f) / float(size), x, y);
            const std::size_t i = std::size_t(y) * size + x;
            height[i] = t.height;
            // Tones and speckle can push a colour past 1, and without the clamp the byte would
            // wrap round: 1.02 gives 260, which would be stored as 4, a black dot in a bright
            // spot.
            const vec3 c = glm::clamp(t.colour, 0.0f, 1.0f);
            for (int k = 0; k < 3; ++k)
                images.albedo.rgba[i * 4 + k] = static_cast<std::uint8_t>(std::lround(c[k] * 255));
            images.albedo.rgba[i * 4 + 3] = 255;
        }
    // Only now, as a slope needs the heights of neighbouring pixels too.
    images.normal = MakeNormalImage(height, size, 1.0f);
    return images;
}

// One independent value from -1 to 1 per pixel. It goes by pixel and not by uv, so the grain is a
// pixel wide at every size.
float Speckle(std::uint32_t seed, int x, int y) {
    return UnitFloat(Hash(seed, x, y)) * 2.0f - 1.0f;
}

// Stays in 0 to 1 for negative input as well: -0.25 gives 0.75. The net's second diagonal needs
// this.
float Fract(float v) { return v - std::floor(v); }

// 0 on a joint, rising to 1 `width` (in uv) away from it.
float AwayFromJoint(float distance, float width) { return glm::smoothstep(0.0f, width, distance); }

}  // namespace

SurfaceImages MakeStoneBlockImages(std::uint32_t seed, int courses, int size) {
    LUMO_CHECK(courses >= 1, "stone blocks need a course at least, got " + std::to_string(courses));
    // Each noise is given the same counts that uv is multiplied by when it is sampled, so a whole
    // number of its periods fits the picture and opposite edges meet. Change the two together,
    // here and in the surfaces below.
    const Noise weather(seed, glm::ivec2(4)), chisel(seed + 1, glm::ivec2(16));
    const float px = static_cast<float>(size);
    return Surface(size, [&](vec2 uv, int x, int y) {
        // Half a course and a quarter block along, so that the seams run through the blocks.
        const float rows = uv.y * courses + 0.5f;
        // The remainder joins the half course at the far edge to the one at the start: with 4
        // courses, rows runs from 0.5 to 4.5, and 4.2 is course 0 again. Both halves then draw the
        // same tone.
        const int course = static_cast<int>(rows) % courses;
        // Two blocks fill the width and odd courses move on by half a block. At uv.x = 0.9 in
        // course 1 this is 2.55, which is block 0 again, 0.55 of the way along it.
        const float across = uv.x * 2.0f + 0.25f + 0.5f * static_cast<float>(course % 2);
        const int block = static_cast<int>(std::floor(across)) % 2;
        const float fu = Fract(across), fv = Fract(rows);
        // Distances to the joints in picture widths.
        const float du = std::min(fu, 1.0f - fu) / 2.0f, dv = std::min(fv, 1.0f - fv) / courses;
        // Both distances are in the same unit by now, so upright and level joints come out equally
        // wide: the stone reaches its full face 5 pixels from the joint, and the wider ramp below
        // rounds it off over 24.
        const float face = AwayFromJoint(std::min(du, dv), 5.0f / px);
        const float pillow = AwayFromJoint(std::min(du, dv), 24.0f / px);
        const float stain = weather.Fbm(uv * 4.0f, 5, 0.55f);
        const float tooling = chisel.Fbm(uv * 16.0f, 2);
        const float tone = RandomRange(seed, course * 2 + block, 0.82f, 1.15f);
        const vec3 stone = glm::mix(vec3(0.40f, 0.38f, 0.34f), vec3(0.54f, 0.50f, 0.44f),
                                    RandomRange(seed + 2, course * 2 + block, 0.0f, 1.0f));
        const vec3 mortar(0.30f, 0.29f, 0.27f);
        const vec3 colour = glm::mix(mortar, stone * tone * (1.0f + 0.18f * stain), face) *
                            (1.0f + 0.05f * Speckle(seed, x, y));
        return Texel{colour, px * (0.012f * face + 0.006f * pillow + 0.0015f * tooling)};
    });
}

SurfaceImages MakeGraniteImages(std::uint32_t seed, int size) {
    // Uneven counts stretch the tool marks: 24 across the picture but only 3 along it.
    const Noise body(seed, glm::ivec2(4)), marks(seed + 1, glm::ivec2(24, 3));
    return Surface(size, [&](vec2 uv, int x, int y) {
        const float b = body.Fbm(uv * 4.0f, 5, 0.5f);
        const float tool = marks.Fbm(uv * vec2(24, 3), 2);
        const float grain = Speckle(seed, x, y);
        // Dark and light crystals through a grey ground.
        const float crystal = grain > 0.8f ? -0.18f : grain < -0.85f ? 0.14f : 0.04f * grain;
        const vec3 colour = vec3(0.56f, 0.55f, 0.53f) * (1.0f + 0.12f * b + crystal);
        return Texel{colour, 0.6f * tool + 0.3f * b + 0.25f * grain};
    });
}

SurfaceImages MakeHullPlankImages(std::uint32_t seed, int size) {
    constexpr int PLANKS = 6;
    const Noise wear(seed, glm::ivec2(8, 2)), streaks(seed + 1, glm::ivec2(32, 2)),
        grain(seed + 2, glm::ivec2(4, 64));
    const float px = static_cast<float>(size);
    return Surface(size, [&](vec2 uv, int x, int y) {
        const float across = uv.y * PLANKS + 0.5f;  // the seam runs along a plank
        const int plank = static_cast<int>(across) % PLANKS;
        const float within = Fract(across);
        // Each plank laps over the one below it: its lower edge stands proud.
        const float lap = 1.0f - within;
        const float seam = AwayFromJoint(std::min(within, 1.0f - within) / PLANKS, 2.5f / px);
        // A random shift for each plank, wrapped round, gives it exactly one butt joint per
        // picture width: shifted by 0.3, the joint falls at uv.x = 0.7.
        const float butt = Fract(uv.x + RandomRange(seed, plank, 0.0f, 1.0f));
        const float buttJoint = AwayFromJoint(std::min(butt, 1.0f - butt), 1.5f / px);
        // Paint goes where the noise is high, and most of all at the proud edge: the second factor
        // is 0.4 over the half of the plank where lap is below 0.5 and climbs to 1 at the edge.
        const float worn = glm::smoothstep(0.35f, 0.6f, wear.Fbm(uv * vec2(8, 2), 4)) *
                           (0.4f + 0.6f * glm::smoothstep(0.5f, 1.0f, lap));
        const float streak = streaks.Fbm(uv * vec2(32, 2), 2);
        const vec3 paint = vec3(0.93f, 0.92f, 0.89f) * (1.0f - 0.08f * streak);
        const vec3 wood =
            vec3(0.45f, 0.36f, 0.27f) * (1.0f + 0.25f * grain.Fbm(uv * vec2(4, 64), 2));
        const vec3 colour = glm::mix(paint, wood, worn) * (0.55f + 0.45f * seam * buttJoint) *
                            (1.0f + 0.03f * Speckle(seed, x, y));
        // The product of seam and butt joint falls to 0 on either one, so both cut the same
        // groove. Worn spots lie lower by the thickness of the lost paint.
        return Texel{colour, px * (0.01f * lap + 0.006f * seam * buttJoint - 0.002f * worn)};
    });
}

SurfaceImages MakeWeatheredWoodImages(std::uint32_t seed, int size) {
    constexpr int BOARDS = 4;
    const Noise grain(seed, glm::ivec2(2, 64)), blotch(seed + 1, glm::ivec2(4));
    const float px = static_cast<float>(size);
    return Surface(size, [&](vec2 uv, int x, int y) {
        const float across = uv.y * BOARDS;
        // Needs no remainder, unlike the planks: there is no half-board offset, so a gap runs
        // along the picture's edge and the cast gives 0 to 3.
        const int board = static_cast<int>(across);
        const float within = Fract(across);
        // Slides the grain along each board by its own amount, so that the lines break off at the
        // gaps. The noise repeats over the width, so any shift still meets itself at the edges.
        const vec2 at(uv.x + RandomRange(seed, board, 0.0f, 1.0f), uv.y);
        const float lines = grain.Fbm(at * vec2(2, 64), 3);
        const float gap = AwayFromJoint(std::min(within, 1.0f - within) / BOARDS, 3.0f / px);
        const float blot = blotch.Fbm(uv * 4.0f, 3);
        // Counted from 50 to keep clear of the draws for the shifts, which use the bare board
        // number.
        const float tone = RandomRange(seed, 50 + board, 0.85f, 1.12f);
        const vec3 grey(0.52f, 0.49f, 0.44f), brown(0.46f, 0.36f, 0.26f);
        const vec3 colour = glm::mix(grey, brown, 0.5f + 0.5f * blot) * tone *
                            (1.0f + 0.2f * lines) * (0.3f + 0.7f * gap) *
                            (1.0f + 0.05f * Speckle(seed, x, y));
        return Texel{colour, px * (0.008f * gap + 0.0025f * lines)};
    });
}

SurfaceImages MakeWeatheredPaintImages(std::uint32_t seed, int size) {
    const Noise blotch(seed, glm::ivec2(4)), streaks(seed + 1, glm::ivec2(24, 2)),
        peel(seed + 2, glm::ivec2(32));
    return Surface(size, [&](vec2 uv, int x, int y) {
        // Noise below 0.1 leaves no dirt at all, so the stains stay in patches with plain paint
        // between them. Dirt and streaks together darken it by a fifth at most.
        const float dirt = glm::smoothstep(0.1f, 0.7f, blotch.Fbm(uv * 4.0f, 4));
        const float streak = glm::smoothstep(0.2f, 0.8f, streaks.Fbm(uv * vec2(24, 2), 2));
        const float bump = peel.Fbm(uv * 32.0f, 2);
        const vec3 colour = vec3(0.97f, 0.96f, 0.94f) * (1.0f - 0.12f * dirt - 0.08f * streak) *
                            (1.0f + 0.02f * Speckle(seed, x, y));
        return Texel{colour, 0.9f * bump + 0.4f * dirt};
    });
}

SurfaceImages MakeNetImages(std::uint32_t seed, int size) {
    // Must be a whole number: one picture width moves both diagonals on by this much, and only
    // whole steps bring the twine back to the same place at the edge.
    constexpr float MESHES = 8.0f;  // diamonds across the picture
    const float px = static_cast<float>(size);
    return Surface(size, [&](vec2 uv, int x, int y) {
        // Two sets of twine on the diagonals; both repeat within the picture.
        const float a = Fract((uv.x + uv.y) * MESHES), b = Fract((uv.x - uv.y) * MESHES);
        const float da = std::min(a, 1.0f - a), db = std::min(b, 1.0f - b);
        // Turns 1.8 pixels, measured along u, into the unit of a and b: at 256 pixels it is 1.8 *
        // 8 / 256 = 0.056.
        const float width = 1.8f * MESHES / px;
        const float twine = 1.0f - glm::smoothstep(0.0f, width, std::min(da, db));
        // The larger of the two distances is small only where both twines are near, so this marks
        // the crossings, while the smaller one above marks either twine.
        const float knot = 1.0f - glm::smoothstep(0.0f, 1.6f * width, std::max(da, db));
        const float thread = std::max(twine, knot);
        // The gaps are painted dark and not cut out, as Surface makes every pixel opaque.
        const vec3 colour = glm::mix(vec3(0.08f, 0.08f, 0.07f), vec3(0.9f), thread) *
                            (1.0f + 0.1f * Speckle(seed, x, y));
        return Texel{colour, 3.0f * thread + 1.5f * knot};
    });
}

}  // namespace scenes::content
