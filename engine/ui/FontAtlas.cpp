/*
 * Rasterises a repertoire of codepoints at one pixel size, packs the glyphs into a texture and
 * records where each one landed. Require extends the repertoire and repacks everything, so texture
 * coordinates taken from Find before it may be stale afterwards; the version number tells holders
 * of old quads. The atlas keeps a reference to the font and reads it again on each rebuild, so the
 * font must outlive it.
 */
#include "engine/ui/FontAtlas.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/gfx/Texture.h"
#include "engine/ui/Font.h"
#include "engine/ui/Utf8.h"

namespace lumo::ui {
namespace {

// Blank texels around every glyph, so bilinear sampling never bleeds a neighbour in.
constexpr int PADDING = 1;
constexpr int MIN_ATLAS_WIDTH = 64;

std::vector<char32_t> Repertoire() {
    std::vector<char32_t> codepoints;
    for (char32_t c = 0x20; c <= 0x7E; ++c) codepoints.push_back(c);   // ASCII
    for (char32_t c = 0xA0; c <= 0x17F; ++c) codepoints.push_back(c);  // Latin-1, Latin Ext-A
    for (const char32_t c :
         {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC, 0x2122})
        codepoints.push_back(c);
    return codepoints;
}

// A power-of-two width near the square root of the glyphs' area, so the atlas is about square
// and its R8 rows meet the default unpack alignment.
int AtlasWidth(const RasterisedFont& font) {
    long area = 0;
    int widest = 0;
    for (const GlyphImage& glyph : font.glyphs) {
        area += static_cast<long>(glyph.size.x + PADDING) * (glyph.size.y + PADDING);
        widest = std::max(widest, glyph.size.x + 2 * PADDING);
    }
    // The extra tenth leaves room for the gaps that shelves waste. An area of 10000 texels gives
    // 110, rounded up to a width of 128. The widest glyph with its padding is a lower bound, so
    // each glyph fits on an empty shelf.
    const auto side = static_cast<unsigned>(std::sqrt(static_cast<double>(area)) * 1.1);
    return std::max({MIN_ATLAS_WIDTH, static_cast<int>(std::bit_ceil(side)),
                     static_cast<int>(std::bit_ceil(static_cast<unsigned>(widest)))});
}

}  // namespace

FontAtlas::FontAtlas(const Font& atlasFont, int size)
    : font(atlasFont), repertoire(Repertoire()), pixelSize(size) {
    Build();
}

void FontAtlas::Require(std::string_view text) {
    bool added = false;
    for (std::size_t at = 0; at < text.size();) {
        const char32_t codepoint = NextCodepoint(text, at);
        // Control characters are never drawn, so they must not enter the repertoire.
        if (codepoint < 0x20 || glyphs.contains(codepoint) || unavailable.contains(codepoint))
            continue;
        if (!font.Has(codepoint)) {
            // Remembered so that later texts neither search the faces for it again nor trigger a
            // rebuild.
            unavailable.insert(codepoint);
            continue;
        }
        repertoire.push_back(codepoint);
        // The entry also makes a repeat within the same text count as known; otherwise the
        // repertoire would hold the codepoint twice.
        glyphs.emplace(codepoint, missing);  // placed by the build below
        added = true;
    }
    if (!added) return;
    Build();
    ++version;
}

void FontAtlas::Build() {
    const int size = pixelSize;
    // Placeholders from Require must go, because emplace below would keep them instead of the real
    // places.
    glyphs.clear();
    const RasterisedFont raster = font.Rasterise(size, repertoire);
    ascender = raster.ascender;
    lineHeight = raster.lineHeight;

    // Shelf packing, rows top-down in placement order; each glyph's top-left cell recorded.
    const int width = AtlasWidth(raster);
    std::vector<glm::ivec2> places;
    places.reserve(raster.glyphs.size());
    glm::ivec2 pen(PADDING);
    int shelfHeight = 0;
    for (const GlyphImage& glyph : raster.glyphs) {
        // Opens a new shelf when the glyph and its right padding would cross the edge. At width 64
        // with the pen at 50, a glyph 13 wide just fits (50 + 13 + 1 = 64) and one 14 wide wraps.
        if (pen.x + glyph.size.x + PADDING > width) {
            pen = {PADDING, pen.y + shelfHeight + PADDING};
            shelfHeight = 0;
        }
        places.push_back(pen);
        pen.x += glyph.size.x + PADDING;
        shelfHeight = std::max(shelfHeight, glyph.size.y);
    }
    // The last shelf was never closed by a wrap, so its height is added here.
    const int height = pen.y + shelfHeight + PADDING;

    // Atlas row r is texture row r, so v grows downwards through a glyph: its top edge has the
    // smaller v.
    std::vector<std::byte> pixels(static_cast<std::size_t>(width) * height);
    for (std::size_t i = 0; i < raster.glyphs.size(); ++i) {
        const GlyphImage& image = raster.glyphs[i];
        const glm::ivec2 at = places[i];
        for (int row = 0; row < image.size.y; ++row)
            std::memcpy(&pixels[static_cast<std::size_t>(at.y + row) * width + at.x],
                        image.coverage.data() + static_cast<std::size_t>(row) * image.size.x,
                        image.size.x);
        Glyph glyph;
        glyph.bearing = image.bearing;
        glyph.size = image.size;
        glyph.advance = image.advance;
        // Coordinates fall on texel edges, not centres: in an atlas 128 wide, a glyph 16 wide at x
        // 32 spans u 0.25 to 0.375.
        glyph.uv = glm::vec4(static_cast<float>(at.x) / width, static_cast<float>(at.y) / height,
                             static_cast<float>(at.x + image.size.x) / width,
                             static_cast<float>(at.y + image.size.y) / height);
        // Codepoint 0 marks the missing glyph, which is kept outside the map for Find to fall back
        // on.
        if (image.codepoint == 0)
            missing = glyph;
        else
            glyphs.emplace(image.codepoint, glyph);
    }
    texture = std::make_unique<gfx::Texture>(
        gfx::TextureDesc{.width = width,
                         .height = height,
                         .format = gfx::TextureFormat::R8,
                         .name = "font atlas " + std::to_string(size) + " px"},
        pixels);
}

FontAtlas::~FontAtlas() = default;

const Glyph& FontAtlas::Find(char32_t codepoint) const {
    const auto found = glyphs.find(codepoint);
    return found != glyphs.end() ? found->second : missing;
}

}  // namespace lumo::ui
