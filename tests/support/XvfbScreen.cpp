/*
 * Decodes a raw screen dump into a top-down RGBA picture and saves such a picture as a PNG. The
 * reader takes the layout from the dump's header and checks the file's length against it before
 * touching a pixel.
 */
#include "support/XvfbScreen.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

namespace lumo::test {

gfx::PngImage ReadXvfbScreen(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(file), {}};
    // Header words are big-endian: bytes 0, 0, 1, 0 read as 256.
    const auto word = [&](std::size_t index) {
        const unsigned char* b = bytes.data() + index * 4;
        return (std::uint32_t{b[0]} << 24) | (b[1] << 16) | (b[2] << 8) | b[3];
    };
    gfx::PngImage screen;
    // A file that did not open has no bytes and ends here too.
    if (bytes.size() < 100) return screen;
    const std::uint32_t headerSize = word(0), bytesPerLine = word(12), colours = word(19);
    screen.width = static_cast<int>(word(4));
    screen.height = static_cast<int>(word(5));
    // Colour entries of 12 bytes precede the pixels: 256 of them take 3072 bytes.
    const std::size_t start = headerSize + std::size_t{colours} * 12;
    // Returns a fresh image, as screen already has its width and height set.
    if (bytes.size() < start + std::size_t{bytesPerLine} * screen.height) return {};
    screen.rgba.resize(std::size_t(screen.width) * screen.height * 4);
    for (int y = 0; y < screen.height; ++y)
        for (int x = 0; x < screen.width; ++x) {
            // Rows step by bytesPerLine, which may exceed width * 4.
            const unsigned char* in = bytes.data() + start + std::size_t(y) * bytesPerLine + x * 4;
            unsigned char* out = screen.rgba.data() + (std::size_t(y) * screen.width + x) * 4;
            out[0] = in[2], out[1] = in[1], out[2] = in[0], out[3] = 255;
        }
    return screen;
}

void WriteScreenPng(const std::filesystem::path& path, const gfx::PngImage& screen) {
    // The PNG writer takes rows bottom-up.
    gfx::PngImage bottomUp = screen;
    const std::size_t row = std::size_t(screen.width) * 4;
    for (int y = 0; y < screen.height; ++y)
        std::copy_n(screen.rgba.begin() + y * row, row,
                    bottomUp.rgba.begin() + (screen.height - 1 - y) * row);
    gfx::WritePng(path, bottomUp.rgba, screen.width, screen.height);
}

}  // namespace lumo::test
