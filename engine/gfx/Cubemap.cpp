/*
 * Builds cube textures from six square images or from one image laid out as a horizontal cross.
 * Either way the faces are appended to one buffer as tightly packed RGBA squares, and MakeCube
 * creates the texture from it. The Load functions read PNG files, check the sizes first so that an
 * error names the path, and pass the images on to the matching From function.
 */
#include "engine/gfx/Cubemap.h"

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Error.h"
#include "engine/gfx/Png.h"

namespace lumo::gfx {
namespace {

// Appends a size x size square whose top-left pixel is (left, top) of a bottom-up image, top
// row first.
void AppendSquare(std::vector<std::byte>& out, const PngImage& image, int left, int top, int size) {
    const std::size_t rowBytes = static_cast<std::size_t>(size) * 4;
    for (int row = 0; row < size; ++row) {
        // Rows are stored bottom first, so the count from the top is turned round: in an image 12
        // high, top 4 and row 0 give stored row 7.
        const int storedRow = image.height - 1 - (top + row);
        // Widened before multiplying, so the offset is not computed in int.
        const auto* source =
            image.rgba.data() + (static_cast<std::size_t>(storedRow) * image.width + left) * 4;
        const std::size_t at = out.size();
        // Callers reserve room for all six faces, so this growth does not reallocate.
        out.resize(at + rowBytes);
        std::memcpy(out.data() + at, source, rowBytes);
    }
}

Texture MakeCube(int size, TextureDesc desc, const std::vector<std::byte>& pixels) {
    // Size, dimension and format are forced to fit the pixel buffer, whatever the caller put
    // there; the other fields of desc are kept.
    desc.width = desc.height = size;
    desc.depth = 0;
    desc.dimension = TextureDimension::Cube;
    desc.format = TextureFormat::RGBA8;
    return Texture(std::move(desc), pixels);
}

std::string NameOr(const TextureDesc& desc, const std::string& fallback) {
    return desc.name.empty() ? fallback : desc.name;
}

}  // namespace

Texture CubemapFromFaces(const std::array<PngImage, CUBE_FACES>& faces, TextureDesc desc) {
    // Settled before the check, whose message uses it.
    desc.name = NameOr(desc, "cubemap");
    // Face 0 sets the size for all and is itself checked against it, so a first face of 64x32
    // fails on its height.
    const int size = faces[0].width;
    for (int face = 0; face < CUBE_FACES; ++face)
        LUMO_CHECK(faces[face].width == size && faces[face].height == size && size > 0,
                   "cubemap '" + desc.name + "': face " + std::to_string(face) + " is " +
                       std::to_string(faces[face].width) + "x" +
                       std::to_string(faces[face].height) + ", every face must be " +
                       std::to_string(size) + "x" + std::to_string(size));
    std::vector<std::byte> pixels;
    pixels.reserve(static_cast<std::size_t>(size) * size * 4 * CUBE_FACES);
    for (const PngImage& face : faces) AppendSquare(pixels, face, 0, 0, size);
    return MakeCube(size, std::move(desc), pixels);
}

Texture CubemapFromCross(const PngImage& cross, TextureDesc desc) {
    desc.name = NameOr(desc, "cubemap");
    // The division drops any remainder, and the check multiplies back to catch it: a width of 1026
    // gives 256, but 4 * 256 is 1024.
    const int size = cross.width / 4;
    LUMO_CHECK(size > 0 && cross.width == size * 4 && cross.height == size * 3,
               "cubemap '" + desc.name + "': a horizontal cross is 4 by 3 squares, got " +
                   std::to_string(cross.width) + "x" + std::to_string(cross.height));
    std::vector<std::byte> pixels;
    pixels.reserve(static_cast<std::size_t>(size) * size * 4 * CUBE_FACES);
    // Each cell is a column and row counted from the top left, so cell (2, 1) with size 256 starts
    // at pixel (512, 256). The order of the cells is the order of the faces in the buffer.
    for (const auto& cell : CROSS_CELLS)
        AppendSquare(pixels, cross, cell[0] * size, cell[1] * size, size);
    return MakeCube(size, std::move(desc), pixels);
}

Texture LoadCubemapFaces(const std::array<std::filesystem::path, CUBE_FACES>& paths,
                         TextureDesc desc) {
    std::array<PngImage, CUBE_FACES> faces;
    for (int face = 0; face < CUBE_FACES; ++face) {
        faces[face] = ReadPng(paths[face]);
        // Face 0 is read in the first pass, so its width is there to compare with; a mismatch
        // stops the loop before later files are read.
        LUMO_CHECK(faces[face].width == faces[face].height && faces[face].width == faces[0].width,
                   "cubemap face '" + paths[face].string() + "' is " +
                       std::to_string(faces[face].width) + "x" +
                       std::to_string(faces[face].height) + ", faces must be square and alike");
    }
    if (desc.name.empty()) desc.name = paths[0].filename().string();
    return CubemapFromFaces(faces, std::move(desc));
}

Texture LoadCubemapCross(const std::filesystem::path& path, TextureDesc desc) {
    const PngImage cross = ReadPng(path);
    if (desc.name.empty()) desc.name = path.filename().string();
    // Comparing products tests the 4 to 3 shape without rounding: 1024x768 gives 3072 on both
    // sides.
    LUMO_CHECK(cross.width * 3 == cross.height * 4 && cross.width % 4 == 0,
               "cubemap cross '" + path.string() + "' is " + std::to_string(cross.width) + "x" +
                   std::to_string(cross.height) + ", not 4 by 3 squares");
    return CubemapFromCross(cross, std::move(desc));
}

}  // namespace lumo::gfx
