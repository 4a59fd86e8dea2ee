/*
 * Opens font files with FreeType and turns codepoints into 8-bit coverage bitmaps with their
 * metrics. The faces stay in order of preference, the main one first, and both the lookup and the
 * rasteriser take the first face that has the codepoint. Rasterising sets the pixel size on the
 * stored faces before it loads glyphs, so even a const call changes FreeType state.
 */
#include "engine/ui/Font.h"

#include <cstring>
#include <filesystem>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/core/Error.h"
#include "engine/core/Log.h"

namespace lumo::ui {

struct Font::Face {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    std::string path;

    ~Face() {
        // The face goes before its library, because FT_Done_FreeType also frees the faces opened
        // from it and would leave this handle dangling.
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

namespace {

// Rounds 26.6 fixed point to the nearest pixel by adding half a pixel (32) before the shift: 100,
// or 1.56 pixels, becomes 132 >> 6 = 2.
int Pixels(FT_Pos value26dot6) { return static_cast<int>((value26dot6 + 32) >> 6); }

GlyphImage Render(FT_Face face, FT_UInt index, char32_t codepoint, const std::string& path) {
    const FT_Error error = FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL);
    LUMO_CHECK(error == 0, "font '" + path + "': cannot render U+" +
                               std::to_string(static_cast<unsigned>(codepoint)) +
                               " (FreeType error " + std::to_string(error) + ")");
    // The slot belongs to the face and the next load overwrites it, so metrics and pixels are
    // copied out.
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    GlyphImage glyph;
    glyph.codepoint = codepoint;
    glyph.bearing = {slot->bitmap_left, slot->bitmap_top};
    glyph.size = {static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows)};
    glyph.advance = Pixels(slot->advance.x);
    glyph.coverage.resize(static_cast<std::size_t>(glyph.size.x) * glyph.size.y);
    // Copied row by row, since the bitmap's pitch can differ from its width while coverage is
    // packed without gaps.
    for (int row = 0; row < glyph.size.y; ++row)
        std::memcpy(glyph.coverage.data() + static_cast<std::size_t>(row) * glyph.size.x,
                    bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch, glyph.size.x);
    return glyph;
}

}  // namespace

std::unique_ptr<Font::Face> Font::Open(const std::string& path) {
    auto face = std::make_unique<Face>();
    face->path = path;
    LUMO_CHECK(FT_Init_FreeType(&face->library) == 0, "FreeType failed to start");
    const FT_Error error = FT_New_Face(face->library, path.c_str(), 0, &face->face);
    LUMO_CHECK(error == 0,
               "cannot open font '" + path + "' (FreeType error " + std::to_string(error) + ")");
    return face;
}

const Font& Font::Default() {
    // Built once, on the first call. The fallback is tested for first because the constructor
    // requires every path it is given to open.
    static const Font font = [] {
        std::vector<std::string> fallbacks;
        if (std::filesystem::exists(CJK_FALLBACK_PATH))
            fallbacks.emplace_back(CJK_FALLBACK_PATH);
        else
            Log::Error(std::string("font: no ") + CJK_FALLBACK_PATH +
                       ", so Chinese text draws as boxes (scripts/setup installs it)");
        return Font(DEFAULT_PATH, fallbacks);
    }();
    return font;
}

Font::Font(const std::string& path, const std::vector<std::string>& fallbackPaths) {
    faces.push_back(Open(path));
    for (const std::string& fallback : fallbackPaths) faces.push_back(Open(fallback));
}

Font::Font(Font&&) noexcept = default;
Font::~Font() = default;

bool Font::Has(char32_t codepoint) const {
    for (const auto& face : faces)
        if (FT_Get_Char_Index(face->face, codepoint) != 0) return true;
    return false;
}

RasterisedFont Font::Rasterise(int pixelSize, std::span<const char32_t> codepoints) const {
    // A glyph may come from any face, so all of them need the size before the first one is
    // rendered.
    for (const auto& face : faces)
        LUMO_CHECK(pixelSize > 0 &&
                       FT_Set_Pixel_Sizes(face->face, 0, static_cast<FT_UInt>(pixelSize)) == 0,
                   "font '" + face->path + "': cannot use a size of " + std::to_string(pixelSize) +
                       " pixels");
    const FT_Face primary = faces.front()->face;
    RasterisedFont font;
    font.ascender = Pixels(primary->size->metrics.ascender);
    font.descender = Pixels(primary->size->metrics.descender);
    font.lineHeight = Pixels(primary->size->metrics.height);
    font.glyphs.reserve(codepoints.size() + 1);
    // Glyph index 0 is the face's missing glyph, stored under codepoint 0; it is the extra one in
    // the reserve.
    font.glyphs.push_back(Render(primary, 0, 0, faces.front()->path));
    // A codepoint that no face has adds nothing, so the result can hold fewer glyphs than were
    // asked for.
    for (const char32_t codepoint : codepoints) {
        for (const auto& face : faces) {
            if (const FT_UInt index = FT_Get_Char_Index(face->face, codepoint); index != 0) {
                font.glyphs.push_back(Render(face->face, index, codepoint, face->path));
                break;
            }
        }
    }
    return font;
}

}  // namespace lumo::ui
