/*
 * Measures how far two RGBA8 pictures differ and shrinks a picture by averaging blocks of pixels.
 * Both functions check the buffer sizes before they index, work on plain byte spans and keep no
 * state.
 */
#include "app/FrameComparison.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Error.h"

namespace lumo::player {

double Psnr(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b) {
    LUMO_CHECK(a.size() == b.size() && a.size() % 4 == 0,
               "Psnr: pictures of " + std::to_string(a.size()) + " and " +
                   std::to_string(b.size()) + " bytes are not of one RGBA8 size");
    std::uint64_t squares = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Skipped here, so the divisor below counts three channels of each pixel, not four.
        if (i % 4 == 3) continue;  // alpha
        const int difference = int(a[i]) - int(b[i]);
        squares += static_cast<std::uint64_t>(difference * difference);
    }
    // Leaves before a division by a zero mean; two empty pictures end here too.
    if (squares == 0) return IDENTICAL_PSNR;
    // A difference of 1 in each colour byte makes the mean 1 and the result about 48.1 dB.
    const double meanSquare = double(squares) / double(a.size() / 4 * 3);
    // The cap keeps a tiny difference in a very large picture from scoring above identical ones.
    return std::min(10.0 * std::log10(255.0 * 255.0 / meanSquare), IDENTICAL_PSNR);
}

std::vector<std::uint8_t> Shrink(std::span<const std::uint8_t> rgba, int width, int height,
                                 int factor) {
    LUMO_CHECK(factor > 0 && width % factor == 0 && height % factor == 0 &&
                   rgba.size() == std::size_t(width) * height * 4,
               "Shrink: a " + std::to_string(width) + "x" + std::to_string(height) +
                   " picture of " + std::to_string(rgba.size()) + " bytes cannot shrink by " +
                   std::to_string(factor));
    const int outWidth = width / factor;
    const int outHeight = height / factor;
    const int area = factor * factor;
    std::vector<std::uint8_t> out(std::size_t(outWidth) * outHeight * 4);
    for (int y = 0; y < outHeight; ++y)
        for (int x = 0; x < outWidth; ++x)
            for (int channel = 0; channel < 4; ++channel) {
                int sum = 0;
                for (int dy = 0; dy < factor; ++dy)
                    for (int dx = 0; dx < factor; ++dx)
                        sum += rgba[(std::size_t(y * factor + dy) * width + x * factor + dx) * 4 +
                                    channel];
                // Adding half the area rounds to nearest: a 2x2 block with sum 10 gives (10 + 2) /
                // 4 = 3, where plain division gives 2.
                out[(std::size_t(y) * outWidth + x) * 4 + channel] =
                    static_cast<std::uint8_t>((sum + area / 2) / area);
            }
    return out;
}

}  // namespace lumo::player
