#pragma once
#include <filesystem>

#include "engine/gfx/Png.h"

namespace lumo::test {

// A frame of Xvfb's screen as it writes it under -fbdir: an XWD dump, 32 bits a pixel, blue
// first. Rows top-down, RGBA8; empty when the dump is short or missing.
gfx::PngImage ReadXvfbScreen(const std::filesystem::path& path);

// Keeps a top-down screen as a PNG for a look.
void WriteScreenPng(const std::filesystem::path& path, const gfx::PngImage& screen);

}  // namespace lumo::test
