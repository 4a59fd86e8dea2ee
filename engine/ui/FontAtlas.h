#pragma once
#include <memory>
#include <unordered_map>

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
// accents, and common punctuation. Anything else draws as the font's missing-glyph box.
class FontAtlas {
public:
    FontAtlas(const Font& font, int pixelSize);
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    const Glyph& Find(char32_t codepoint) const;
    int PixelSize() const { return pixelSize; }
    int Ascender() const { return ascender; }
    int LineHeight() const { return lineHeight; }
    const gfx::Texture& GetTexture() const { return *texture; }

private:
    int pixelSize;
    int ascender = 0;
    int lineHeight = 0;
    Glyph missing;
    std::unordered_map<char32_t, Glyph> glyphs;
    std::unique_ptr<gfx::Texture> texture;
};

}  // namespace lumo::ui
