/*
 * Draws two test pictures pixel by pixel with no input but their size. Each function starts from a
 * blank buffer, works out a pixel's colour in layers, where later ones cover or brighten earlier
 * ones, and stores it through Put. Both measure round shapes in units of the picture's height, so
 * circles stay round at any aspect ratio.
 */
#include "scenes/pictures/TestPictures.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/vec3.hpp>

namespace scenes {

namespace {

constexpr float PI = 3.14159265f;

// Adding 0.5 rounds to the nearest byte, so 0.5 becomes 128. x and y are not checked and must lie
// inside the picture.
void Put(Picture& picture, int x, int y, const glm::vec3& color) {
    const std::size_t at = (static_cast<std::size_t>(y) * picture.width + x) * 4;
    for (int c = 0; c < 3; ++c)
        picture.rgba[at + c] =
            static_cast<std::byte>(std::clamp(color[c], 0.0f, 1.0f) * 255.0f + 0.5f);
    picture.rgba[at + 3] = std::byte{255};
}

Picture Blank(int width, int height) {
    return {width, height, std::vector<std::byte>(static_cast<std::size_t>(width) * height * 4)};
}

// A ridge line across the picture, from a few fixed sines: the hills of one layer.
float Ridge(float u, float base, float amplitude, float phase) {
    // The weights add up to 1, so the line stays within amplitude of base. The phase is scaled
    // differently in each sine, so two layers differ in shape and not just in shift.
    return base + amplitude * (0.55f * std::sin(u * 7.0f + phase) +
                               0.3f * std::sin(u * 17.0f + phase * 2.3f) +
                               0.15f * std::sin(u * 41.0f + phase * 5.1f));
}

}  // namespace

Picture HarbourAtDusk(int width, int height) {
    Picture picture = Blank(width, height);
    const float horizon = 0.38f;
    const glm::vec3 zenith(0.08f, 0.12f, 0.32f), dusk(0.98f, 0.55f, 0.25f);
    const glm::vec3 sunColor(1.0f, 0.9f, 0.6f);
    const float sunX = 0.62f, sunY = 0.47f, sunRadius = 0.035f;
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    for (int y = 0; y < height; ++y) {
        const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(height);
        for (int x = 0; x < width; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(width);
            glm::vec3 color;
            if (v > horizon) {
                const float up = (v - horizon) / (1.0f - horizon);
                color = glm::mix(dusk, zenith, std::pow(up, 0.6f));
                // aspect turns u into picture heights: at 1920 x 1080 the sun's radius is 0.035 *
                // 1080, about 38 pixels, both ways.
                const float d = std::hypot((u - sunX) * aspect, v - sunY);
                // At the rim the full sun drops to a glow of about 0.26, which gives it a sharp
                // edge.
                color += sunColor * (d < sunRadius ? 1.0f : 0.35f * std::exp(-d * 9.0f));
                // Two hill layers, the near one darker.
                if (v < Ridge(u, horizon + 0.09f, 0.05f, 1.3f))
                    color = glm::mix(color, glm::vec3(0.25f, 0.16f, 0.22f), 0.85f);
                // Drawn last, to cover the far hills and the sun. Its lowest point, horizon +
                // 0.005, is still above the water.
                if (v < Ridge(u, horizon + 0.04f, 0.035f, 4.1f))
                    color = glm::vec3(0.1f, 0.07f, 0.1f);
            } else {
                const float depth = (horizon - v) / horizon;
                color = glm::mix(glm::vec3(0.45f, 0.3f, 0.3f), glm::vec3(0.03f, 0.06f, 0.12f),
                                 std::pow(depth, 0.5f));
                // The sun's broken path on the waves.
                const float wave = std::sin(v * 900.0f + std::sin(u * 60.0f) * 3.0f);
                const float path = std::exp(-std::pow((u - sunX) * aspect * 6.0f, 2.0f));
                // Only wave crests catch the light, and it fades to nothing towards the bottom of
                // the picture.
                if (wave > 0.6f) color += sunColor * path * (1.0f - depth) * 0.9f;
            }
            // The pier: posts and a deck from the left edge towards the sun.
            const bool deck = u < 0.45f && v > 0.2f && v < 0.215f;
            // Counted in pixels and not as a share of the width: six of every 48 columns, however
            // large the picture.
            const bool post = u < 0.45f && v > 0.1f && v < 0.2f &&
                              std::fmod(u * static_cast<float>(width), 48.0f) < 6.0f;
            if (deck || post) color = glm::vec3(0.06f, 0.04f, 0.03f);
            Put(picture, x, y, color);
        }
    }
    return picture;
}

Picture LensChart(int width, int height) {
    Picture picture = Blank(width, height);
    const float cx = static_cast<float>(width) * 0.5f, cy = static_cast<float>(height) * 0.5f;
    const float unit = static_cast<float>(height) * 0.5f;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f - cx) / unit;
            const float dy = (static_cast<float>(y) + 0.5f - cy) / unit;
            const float r = std::hypot(dx, dy);
            const bool check = ((x / 40) + (y / 40)) % 2 == 0;
            glm::vec3 color = check ? glm::vec3(0.92f) : glm::vec3(0.12f);
            // A colour wheel inside the first ring: hue by angle.
            if (r < 0.35f) {
                // The angle's -pi to pi becomes 0 to 6, with red at 0 and 6, green at 2 and blue
                // at 4. Red at both ends hides the seam on the left; straight right gives 3, which
                // is cyan.
                const float hue = (std::atan2(dy, dx) + PI) / (2.0f * PI) * 6.0f;
                const glm::vec3 wheel =
                    glm::clamp(glm::vec3(std::abs(hue - 3.0f) - 1.0f, 2.0f - std::abs(hue - 2.0f),
                                         2.0f - std::abs(hue - 4.0f)),
                               0.0f, 1.0f);
                // White at the centre, where the hue would change too fast to see, and full hue at
                // the rim.
                color = glm::mix(glm::vec3(1.0f), wheel, r / 0.35f);
            }
            // Rings every 0.2 and crosshairs through the centre.
            if (std::abs(std::fmod(r, 0.2f) - 0.1f) > 0.092f) color = glm::vec3(0.85f, 0.1f, 0.1f);
            // After the rings, so the cross stays unbroken; at a height of 1080 it is about four
            // pixels thick.
            if (std::abs(dx) < 0.004f || std::abs(dy) < 0.004f) color = glm::vec3(0.1f, 0.2f, 0.9f);
            Put(picture, x, y, color);
        }
    }
    return picture;
}

}  // namespace scenes
