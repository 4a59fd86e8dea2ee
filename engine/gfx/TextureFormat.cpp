/*
 * Answers questions about a pixel format from one constant table, with a row for each format
 * holding its name, GL formats, upload size and capabilities.
 */
#include "engine/gfx/TextureFormat.h"

#include "engine/gfx/detail/GL.h"
#include "engine/gfx/detail/GLFormats.h"

namespace lumo::gfx {
namespace {

struct FormatRow {
    const char* name;
    detail::GLFormat gl;
    // Follows from the GL upload format and type, not from the storage: RGBA16F is uploaded as
    // four 32-bit floats, hence 16 bytes.
    int uploadBytes;
    bool depth;
    bool image;
    // Rows that leave it out get false.
    bool integer = false;
};

// Indexed by TextureFormat.
constexpr FormatRow FORMATS[TEXTURE_FORMAT_COUNT] = {
    {"RGBA8", {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE}, 4, false, true},
    {"R8", {GL_R8, GL_RED, GL_UNSIGNED_BYTE}, 1, false, false},
    {"RG16F", {GL_RG16F, GL_RG, GL_FLOAT}, 8, false, false},
    {"RGBA16F", {GL_RGBA16F, GL_RGBA, GL_FLOAT}, 16, false, true},
    {"RGBA32F", {GL_RGBA32F, GL_RGBA, GL_FLOAT}, 16, false, true},
    {"R32F", {GL_R32F, GL_RED, GL_FLOAT}, 4, false, true},
    {"Depth24", {GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT}, 4, true, false},
    {"Depth32F", {GL_DEPTH_COMPONENT32F, GL_DEPTH_COMPONENT, GL_FLOAT}, 4, true, false},
    {"Depth16", {GL_DEPTH_COMPONENT16, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT}, 2, true, false},
    {"R32UI", {GL_R32UI, GL_RED_INTEGER, GL_UNSIGNED_INT}, 4, false, true, true},
    {"RGB8", {GL_RGB8, GL_RGB, GL_UNSIGNED_BYTE}, 3, false, false},
};

// The enum value is the index, unchecked, so a new format needs its row at the same position as in
// the enum and a higher TEXTURE_FORMAT_COUNT.
const FormatRow& Row(TextureFormat format) { return FORMATS[static_cast<int>(format)]; }

}  // namespace

const char* FormatName(TextureFormat format) { return Row(format).name; }
bool IsDepthFormat(TextureFormat format) { return Row(format).depth; }
bool IsImageFormat(TextureFormat format) { return Row(format).image; }
bool IsIntegerFormat(TextureFormat format) { return Row(format).integer; }
int UploadBytesPerPixel(TextureFormat format) { return Row(format).uploadBytes; }

const detail::GLFormat& detail::ToGL(TextureFormat format) { return Row(format).gl; }

}  // namespace lumo::gfx
