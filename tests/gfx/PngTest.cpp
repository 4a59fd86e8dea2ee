/*
 * Checks PNG encoding and decoding in memory and through files, using a tiny picture whose bytes
 * all differ so that any swap shows. Rows are bottom-up in the engine and top-down in a PNG;
 * Decode reads through libpng itself, so the flip is tested against an independent reader and not
 * just against the engine's own inverse. Tests that write files use the temporary directory and
 * remove them afterwards.
 */
#include <gtest/gtest.h>

#include <png.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <iterator>
#include <vector>

#include "engine/core/Error.h"
#include "engine/gfx/Png.h"

namespace lumo::gfx {
namespace {

// Returns top-down RGBA rows, or an empty vector on failure, in which case width and height keep
// the caller's values.
std::vector<std::uint8_t> Decode(const std::vector<std::uint8_t>& encoded, int& width,
                                 int& height) {
    // libpng's simplified reader wants a zeroed struct with its version set before the first call.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, encoded.data(), encoded.size())) return {};
    // Set between the two calls: the header read fills in the size, and PNG_IMAGE_SIZE works from
    // the format chosen here.
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return {};
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return pixels;
}

// Three by two pixels, every byte distinct, rows bottom-up as GL reads them.
std::vector<std::uint8_t> Pixels() {
    std::vector<std::uint8_t> pixels(3 * 2 * 4);
    // 24 bytes from 0 to 23 * 9 = 207, so nothing wraps and no value repeats.
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(i * 9);
    return pixels;
}

TEST(PngTest, RoundTripFlipsRowsToTopDown) {
    const std::vector<std::uint8_t> pixels = Pixels();
    int width = 0;
    int height = 0;
    const std::vector<std::uint8_t> decoded = Decode(EncodePng(pixels, 3, 2), width, height);
    ASSERT_EQ(width, 3);
    ASSERT_EQ(height, 2);
    // One row is 12 bytes. The decoded first row must equal the second stored one, and the other
    // way round.
    const std::size_t row = 3 * 4;
    EXPECT_TRUE(std::equal(decoded.begin(), decoded.begin() + row, pixels.begin() + row));
    EXPECT_TRUE(std::equal(decoded.begin() + row, decoded.end(), pixels.begin()));
}

TEST(PngTest, WritePngStoresTheEncodedBytes) {
    const std::vector<std::uint8_t> pixels = Pixels();
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "lumo_png_test.png";
    WritePng(path, pixels, 3, 2);
    std::ifstream file(path, std::ios::binary);
    const std::vector<std::uint8_t> written((std::istreambuf_iterator<char>(file)),
                                            std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    // Comparing with a second encoding needs EncodePng to give the same bytes for the same input.
    EXPECT_EQ(written, EncodePng(pixels, 3, 2));
}

// Our decoder gives back exactly what our encoder took, rows bottom-up both ways.
TEST(PngTest, DecodeUndoesEncode) {
    const std::vector<std::uint8_t> pixels = Pixels();
    const PngImage image = DecodePng(EncodePng(pixels, 3, 2));
    EXPECT_EQ(image.width, 3);
    EXPECT_EQ(image.height, 2);
    EXPECT_EQ(image.rgba, pixels);

    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / "lumo_png_read_test.png";
    WritePng(path, pixels, 3, 2);
    EXPECT_EQ(ReadPng(path).rgba, pixels);
    std::filesystem::remove(path);
}

// A missing file and bytes that are no PNG are errors naming the file.
TEST(PngTest, ReadErrorsNameTheFile) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path();
    const std::filesystem::path missing = dir / "lumo_no_such.png";
    const std::filesystem::path corrupt = dir / "lumo_corrupt.png";
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // ReadPng opens the file.
    std::ofstream(corrupt) << "not a png";
    std::vector<std::uint8_t> truncated = EncodePng(Pixels(), 3, 2);
    truncated.resize(truncated.size() / 2);
    const std::pair<std::function<void()>, std::string> cases[] = {
        {[&] { ReadPng(missing); }, "cannot read PNG '" + missing.string() + "'"},
        {[&] { ReadPng(corrupt); }, "cannot decode PNG '" + corrupt.string() + "' (header)"},
        {[&] { DecodePng(truncated, "half.png"); }, "cannot decode PNG 'half.png'"},
    };
    for (const auto& [read, expected] : cases) {
        try {
            read();
            ADD_FAILURE() << "no error for " << expected;
        } catch (const Error& error) {
            // rfind from position 0 can match only at the start, so this asks whether the message
            // begins with `expected`.
            EXPECT_EQ(std::string(error.what()).rfind(expected, 0), 0u) << error.what();
        }
    }
    std::filesystem::remove(corrupt);
}

}  // namespace
}  // namespace lumo::gfx
