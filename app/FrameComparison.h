#pragma once
#include <cstdint>
#include <span>
#include <vector>

namespace lumo::player {

// What Psnr gives for identical pictures: above the PSNR of the smallest real difference (one
// step in one channel) between pictures of up to 1920x1080 pixels, about 116 dB.
inline constexpr double IDENTICAL_PSNR = 120.0;

// Peak signal-to-noise ratio of two RGBA8 pictures of the same size over red, green and blue (not
// alpha), in dB: 10 log10(255^2 / mean squared error). Throws when the sizes differ.
double Psnr(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b);

// An RGBA8 picture shrunk by a whole factor on both axes, each pixel the rounded mean of the
// factor x factor block it covers. Throws unless the factor divides both sides.
std::vector<std::uint8_t> Shrink(std::span<const std::uint8_t> rgba, int width, int height,
                                 int factor);

}  // namespace lumo::player
