#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace lumo::gfx {
class Texture;
}

namespace lumo::ui {

class Font;

// Where one glyph sits in an atlas and how it is placed on the line.
struct Glyph {
    glm::ivec2 bearing{0};  // pen to the quad's top-left corner, pixels, y up
    glm::ivec2 size{0};     // quad size, pixels; zero for blanks
    int advance = 0;
    glm::vec4 uv{0.0f};  // texture coordinates of the quad's left, top, right, bottom
};

// A font rasterised at one pixel size into an R8 coverage texture: Latin letters with their
// accents and common punctuation, and whatever else the texts drawn with it asked for and the
// font has. Anything else draws as the font's missing-glyph box.
class FontAtlas {
public:
    FontAtlas(const Font& font, int pixelSize);
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    // Adds the codepoints of the UTF-8 text that the font has and the atlas lacks. When any
    // were added the atlas is packed again: its texture and every glyph's place change, and
    // Version() moves on.
    void Require(std::string_view text);
    std::uint32_t Version() const { return version; }

    const Glyph& Find(char32_t codepoint) const;
    int PixelSize() const { return pixelSize; }
    int Ascender() const { return ascender; }
    int LineHeight() const { return lineHeight; }
    const gfx::Texture& GetTexture() const { return *texture; }

private:
    void Build();

    const Font& font;
    std::vector<char32_t> repertoire;
    std::unordered_set<char32_t> unavailable;  // asked for, but no face has them
    std::uint32_t version = 0;
    int pixelSize;
    int ascender = 0;
    int lineHeight = 0;
    Glyph missing;
    std::unordered_map<char32_t, Glyph> glyphs;
    std::unique_ptr<gfx::Texture> texture;
};

}  // namespace lumo::ui
