#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace lumo::ui {

// One glyph as coverage pixels, placed relative to the pen on the baseline.
struct GlyphImage {
    char32_t codepoint = 0;  // 0: the font's missing-glyph box
    glm::ivec2 bearing{0};   // pen to the bitmap's top-left corner, pixels, y up
    glm::ivec2 size{0};
    int advance = 0;                     // pixels the pen moves on
    std::vector<std::uint8_t> coverage;  // size.x * size.y bytes, rows top-down
};

struct RasterisedFont {
    int ascender = 0;                // baseline to the top of the line, pixels
    int descender = 0;               // baseline to the bottom of the line, pixels, negative
    int lineHeight = 0;              // baseline to baseline
    std::vector<GlyphImage> glyphs;  // the missing glyph first
};

// A TrueType face read with FreeType, and faces to fall back on: a codepoint comes from the
// first face that has it. The line metrics are the first face's. CPU only.
class Font {
public:
    static constexpr const char* DEFAULT_PATH = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    // Simplified and traditional Chinese (WenQuanYi Micro Hei).
    static constexpr const char* CJK_FALLBACK_PATH =
        "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

    // DejaVu Sans, with the Chinese face behind it when that is installed; loaded on first use.
    static const Font& Default();

    explicit Font(const std::string& path, const std::vector<std::string>& fallbackPaths = {});
    Font(Font&&) noexcept;
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Whether some face has a glyph for it.
    bool Has(char32_t codepoint) const;
    // Hinted 8-bit coverage of the codepoints some face has, at a pixel size (the em height).
    RasterisedFont Rasterise(int pixelSize, std::span<const char32_t> codepoints) const;

private:
    struct Face;
    static std::unique_ptr<Face> Open(const std::string& path);
    std::vector<std::unique_ptr<Face>> faces;
};

}  // namespace lumo::ui
