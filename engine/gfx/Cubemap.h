#pragma once
#include <array>
#include <filesystem>

#include "engine/gfx/Texture.h"

namespace lumo::gfx {

struct PngImage;

// Cube textures from pictures. A face picture is what the camera of CubemapFaceRotation sees
// through that face, upright: side faces with +y at the top, +Y with -z at the top, -Y with +z
// at the top; +x to the right on +Z, -z on +X, -x on -Z, +z on -X. GL stores a face with its
// t axis running down that picture, so each picture goes in top row first.
//
// A horizontal cross (4 x 3 squares) is the cube unfolded as seen from inside:
//         [+Y]
//   [-X]  [+Z]  [+X]  [-Z]
//         [-Y]
// Panning right along the middle row turns right (+Z to +X to -Z to -X and round); +Y's
// bottom edge meets +Z's top edge and -Y's top edge its bottom edge.

// The cross's squares (column, row from the top of the picture) in GL's face order: +X, -X, +Y,
// -Y, +Z, -Z.
inline constexpr int CROSS_CELLS[CUBE_FACES][2] = {{2, 1}, {0, 1}, {1, 0}, {1, 2}, {1, 1}, {3, 1}};

// desc gives sampling and the name; size and format (RGBA8) come from the pictures. Throws
// naming the file when a picture is missing, not square or of another size than the rest.
Texture CubemapFromFaces(const std::array<PngImage, CUBE_FACES>& faces, TextureDesc desc = {});
Texture CubemapFromCross(const PngImage& cross, TextureDesc desc = {});
// Files in GL's face order: +X, -X, +Y, -Y, +Z, -Z.
Texture LoadCubemapFaces(const std::array<std::filesystem::path, CUBE_FACES>& paths,
                         TextureDesc desc = {});
Texture LoadCubemapCross(const std::filesystem::path& path, TextureDesc desc = {});

}  // namespace lumo::gfx
