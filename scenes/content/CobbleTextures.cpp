/*
 * Paints a square of stone setts as three images: albedo, normal and raised height. One pass over
 * the pixels finds the sett under each pixel, hashes its column and row for that stone's height
 * and colour, and writes the albedo while filling a float height field. The other two images are
 * made from that field afterwards, so their joints line up with those in the colour.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/common.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "scenes/content/Noise.h"
#include "scenes/content/Textures.h"

namespace scenes::content {

RaisedSurfaceImages MakeCobbleImages(std::uint32_t seed, int setts, int size) {
    const Noise wear(seed, glm::ivec2(4)), grain(seed + 1, glm::ivec2(32));
    std::vector<float> height(static_cast<std::size_t>(size) * size);
    Image albedo{size, size, std::vector<std::uint8_t>(height.size() * 4)};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const glm::vec2 uv = (glm::vec2(x, y) + 0.5f) / static_cast<float>(size);
            // Rows of setts along u, every other row set off by half a stone.
            const float across = uv.y * static_cast<float>(setts);
            const int row = static_cast<int>(across);
            const float along = uv.x * static_cast<float>(setts) + (row % 2 ? 0.5f : 0.0f);
            // In an odd row the offset carries along half a stone past setts, and the remainder
            // folds that half back to column 0. With 8 setts, 8.3 near the right edge and 0.5 at
            // the left edge hash as one stone, so it continues across the edge.
            const int column = static_cast<int>(along) % setts;
            const glm::vec2 within(along - std::floor(along), across - static_cast<float>(row));
            const float edge = std::min(std::min(within.x, 1.0f - within.x),
                                        std::min(within.y, 1.0f - within.y));
            const std::uint32_t stone = Hash(seed, column, row);
            const float crown = glm::smoothstep(0.02f, 0.22f, edge);
            const float rough = grain.Fbm(uv * 32.0f, 2);
            // A tall stone with positive grain can pass 1, so the height image clamps it; the
            // normals use the unclamped value.
            height[static_cast<std::size_t>(y) * size + x] =
                crown * (0.75f + 0.25f * UnitFloat(stone)) + 0.04f * rough;
            const float tone = 0.8f + 0.35f * UnitFloat(Hash(seed + 2, column, row));
            const glm::vec3 granite =
                glm::mix(glm::vec3(0.42f, 0.40f, 0.38f), glm::vec3(0.55f, 0.50f, 0.45f),
                         UnitFloat(Hash(seed + 3, column, row)));
            const glm::vec3 joint(0.24f, 0.22f, 0.19f);
            // Fully granite by 0.08, while the height climbs until 0.22, so the rounded shoulder
            // is stone-coloured.
            const glm::vec3 colour =
                glm::mix(joint, granite * tone * (1.0f + 0.12f * rough + 0.1f * wear.Fbm(uv * 4.0f, 3)),
                         glm::smoothstep(0.01f, 0.08f, edge));
            std::uint8_t* p = &albedo.rgba[(static_cast<std::size_t>(y) * size + x) * 4];
            for (int i = 0; i < 3; ++i)
                p[i] = static_cast<std::uint8_t>(std::lround(std::clamp(colour[i], 0.0f, 1.0f) * 255.0f));
            p[3] = 255;
        }
    Image raised{size, size, std::vector<std::uint8_t>(height.size() * 4, 255)};
    for (std::size_t i = 0; i < height.size(); ++i)
        raised.rgba[i * 4] = raised.rgba[i * 4 + 1] = raised.rgba[i * 4 + 2] =
            static_cast<std::uint8_t>(std::lround(std::clamp(height[i], 0.0f, 1.0f) * 255.0f));
    // Stones a few centimetres proud over a sett of some 20 pixels.
    Image normal = MakeNormalImage(height, size, 0.06f * static_cast<float>(size) / setts);
    return {{std::move(albedo), std::move(normal)}, std::move(raised)};
}

}  // namespace scenes::content
