#include "scenes/content/FlipBooks.h"

#include <cmath>
#include <cstddef>

#include <glm/common.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>

#include "scenes/content/Noise.h"

namespace scenes::content {

namespace {

constexpr int CELLS = 4;  // noise cells across a frame, so the frames tile

// One loop of frames: noise turned round a circle between two fields, so that the last frame
// leads back into the first, shaded by `shade` from the field's value at each pixel.
template <typename Shade>
std::vector<Image> Loop(std::uint32_t seed, int frames, int size, Shade&& shade) {
    const Noise a(seed, glm::ivec2(CELLS)), b(seed + 1, glm::ivec2(CELLS));
    std::vector<Image> loop;
    for (int frame = 0; frame < frames; ++frame) {
        const float phase = glm::radians(360.0f) * static_cast<float>(frame) / frames;
        Image image{size, size,
                    std::vector<std::uint8_t>(static_cast<std::size_t>(size) * size * 4)};
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const glm::vec2 p =
                    (glm::vec2(x, y) + 0.5f) / static_cast<float>(size) * float(CELLS);
                const float field = std::cos(phase) * a.Fbm(p, 3) + std::sin(phase) * b.Fbm(p, 3);
                const auto grey = static_cast<std::uint8_t>(
                    std::lround(255.0f * glm::clamp(shade(p, field), 0.0f, 1.0f)));
                std::uint8_t* pixel = &image.rgba[(static_cast<std::size_t>(y) * size + x) * 4];
                pixel[0] = pixel[1] = pixel[2] = grey;
                pixel[3] = 255;
            }
        loop.push_back(std::move(image));
    }
    return loop;
}

}  // namespace

std::vector<Image> MakeCausticFrames(std::uint32_t seed, int frames, int size) {
    // Where the moving field crosses zero the waves focus the light into a thread.
    return Loop(seed, frames, size, [](glm::vec2, float field) {
        return 0.08f + std::pow(1.0f - glm::min(std::abs(field) * 3.0f, 1.0f), 6.0f);
    });
}

std::vector<Image> MakeEmberFrames(std::uint32_t seed, int frames, int size) {
    const Noise cracks(seed + 7, glm::ivec2(CELLS));
    return Loop(seed, frames, size, [&cracks](glm::vec2 p, float field) {
        const float crack =
            std::pow(1.0f - glm::min(std::abs(cracks.Fbm(p, 3)) * 4.0f, 1.0f), 3.0f);
        const float heat = glm::smoothstep(-0.4f, 0.5f, field);
        return crack * (0.25f + 0.75f * heat) + 0.08f * heat;
    });
}

}  // namespace scenes::content
