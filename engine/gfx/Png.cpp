/*
 * Converts between RGBA8 pixels with bottom-up rows and PNG data with top-down rows, in memory or
 * through files. Encoding uses libpng's callback interface, which appends output to a vector and
 * reports errors by longjmp; decoding uses its simplified png_image interface, which returns
 * failure and leaves a message. WritePng and ReadPng add only the file access around EncodePng and
 * DecodePng.
 */
#include "engine/gfx/Png.h"

#include <png.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/Error.h"
#include "engine/core/Files.h"

namespace lumo::gfx {
namespace {

// libpng calls this with each piece of output; the io pointer is the vector given to
// png_set_write_fn.
void Append(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// libpng requires that an error handler does not return. The message is saved in EncodePng's
// string before the jump back to its setjmp.
[[noreturn]] void OnPngError(png_structp png, png_const_charp message) {
    *static_cast<std::string*>(png_get_error_ptr(png)) = message;
    png_longjmp(png, 1);
}

// Takes the place of libpng's default handler, which prints warnings to stderr.
void OnPngWarning(png_structp, png_const_charp) {}

}  // namespace

std::vector<std::uint8_t> EncodePng(std::span<const std::uint8_t> rgba, int width, int height) {
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    LUMO_CHECK(width > 0 && height > 0 && rgba.size() == stride * height,
               "EncodePng: " + std::to_string(rgba.size()) + " bytes are not " +
                   std::to_string(width) + "x" + std::to_string(height) + " RGBA8 pixels");
    // Flips the picture through pointers without copying pixels: with height 3, rows[0] points at
    // the last source row, 2 * stride bytes in. The const_cast is there because libpng's row type
    // is not const.
    std::vector<png_bytep> rows(height);
    for (int y = 0; y < height; ++y)
        rows[y] = const_cast<png_bytep>(rgba.data() + stride * (height - 1 - y));

    std::vector<std::uint8_t> encoded;
    std::string error;
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, OnPngError, OnPngWarning);
    LUMO_CHECK(png, "EncodePng: png_create_write_struct failed");
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by longjmp: nothing with a destructor is made below this point.
    if (!info || setjmp(png_jmpbuf(png))) {
        // Also reached when info could not be made; libpng accepts the null info here.
        png_destroy_write_struct(&png, &info);
        Fail("EncodePng: libpng failed: " + error);
    }
    png_set_write_fn(png, &encoded, Append, nullptr);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_rows(png, info, rows.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return encoded;
}

void WritePng(const std::filesystem::path& path, std::span<const std::uint8_t> rgba, int width,
              int height) {
    const std::vector<std::uint8_t> encoded = EncodePng(rgba, width, height);
    ReplaceFile(path.string(),
                std::string_view(reinterpret_cast<const char*>(encoded.data()), encoded.size()));
}

PngImage DecodePng(std::span<const std::uint8_t> encoded, std::string_view what) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    // Ends a failed decode: copies libpng's message, frees what the image holds, then reports the
    // step that failed.
    const auto fail = [&](const char* step) {
        const std::string message = image.message;
        png_image_free(&image);
        Fail("cannot decode PNG '" + std::string(what) + "' (" + step + "): " + message);
    };
    if (!png_image_begin_read_from_memory(&image, encoded.data(), encoded.size())) fail("header");
    // Has to be set between the two read calls: the size and stride macros below compute from it,
    // so a 2x3 picture takes 2 * 3 * 4 = 24 bytes whatever the file's own format.
    image.format = PNG_FORMAT_RGBA;
    PngImage result;
    result.width = static_cast<int>(image.width);
    result.height = static_cast<int>(image.height);
    result.rgba.resize(PNG_IMAGE_SIZE(image));
    // A negative stride stores the first (top) PNG row last: rows come out bottom-up.
    const auto stride = static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
    if (!png_image_finish_read(&image, nullptr, result.rgba.data(), -stride, nullptr))
        fail("pixels");
    return result;
}

PngImage ReadPng(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    LUMO_CHECK(file.good(), "cannot read PNG '" + path.string() + "': " + std::strerror(errno));
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::vector<std::uint8_t> encoded((std::istreambuf_iterator<char>(file)),
                                            std::istreambuf_iterator<char>());
    return DecodePng(encoded, path.string());
}

}  // namespace lumo::gfx
