#pragma once
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace lumo::gfx {

// PNG of RGBA8 pixels whose rows go bottom-up (as read back from GL); the PNG is top-down.
std::vector<std::uint8_t> EncodePng(std::span<const std::uint8_t> rgba, int width, int height);
// Throws naming the path when it cannot be written.
void WritePng(const std::filesystem::path& path, std::span<const std::uint8_t> rgba, int width,
              int height);

}  // namespace lumo::gfx
