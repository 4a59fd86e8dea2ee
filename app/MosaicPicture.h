#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "app/RunRecorder.h"

namespace lumo::player {

// What the report shows of a test's last picture, RGBA8 rows bottom-up: an image test's result
// whole, a 3D scene's mosaic cropped to the rows that hold rendered tiles.
struct ShownPicture {
    std::span<const std::uint8_t> rgba;
    int width = 0;
    int height = 0;
};
ShownPicture PictureToShow(const TestRecord& test);

// Says how many tiles a mosaic holds when they are fewer than its places; empty otherwise.
std::string MosaicNote(const TestRecord& test);

}  // namespace lumo::player
