#pragma once
#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

namespace lumo::gfx {

// PNG of RGBA8 pixels whose rows go bottom-up (as read back from GL); the PNG is top-down.
std::vector<std::uint8_t> EncodePng(std::span<const std::uint8_t> rgba, int width, int height);
// Replaces the file as ReplaceFile does (a crash leaves the old picture or the new one, a link
// there is replaced, not followed); throws naming the path when it cannot be written.
void WritePng(const std::filesystem::path& path, std::span<const std::uint8_t> rgba, int width,
              int height);

// Decoded pixels as RGBA8 rows bottom-up, ready for Texture::Upload: any PNG colour type, bit
// depth, palette or transparency is converted.
struct PngImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// Throws naming `what` (a file name, say) when the bytes are no PNG.
PngImage DecodePng(std::span<const std::uint8_t> encoded, std::string_view what = "memory");
// Throws naming the path when it cannot be read or decoded.
PngImage ReadPng(const std::filesystem::path& path);

}  // namespace lumo::gfx
