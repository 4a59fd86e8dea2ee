/*
 * Turns a UTF-8 string into glyph quads placed in a rectangle. The block's height fixes the first
 * baseline, then each line is measured, aligned by itself and emitted glyph by glyph while the pen
 * moves right. Measuring and emitting must skip the same characters and use the same advances, or
 * centred and right-aligned lines would shift.
 */
#include "engine/ui/TextLayout.h"

#include <cmath>
#include <cstdint>

#include "engine/gfx/MeshData.h"
#include "engine/ui/FontAtlas.h"
#include "engine/ui/Utf8.h"

namespace lumo::ui {
namespace {

int LineWidth(std::string_view line, const FontAtlas& atlas) {
    int width = 0;
    for (std::size_t at = 0; at < line.size();)
        if (const char32_t c = NextCodepoint(line, at); c >= 0x20) width += atlas.Find(c).advance;
    return width;
}

// Emits the corners counter-clockwise from the bottom left, as two triangles sharing a diagonal.
// The v values look swapped because positions have y up while the atlas has its rows top-down.
void AddQuad(const Glyph& glyph, float left, float top, gfx::MeshData& out) {
    const auto base = static_cast<std::uint32_t>(out.positions.size());
    const float right = left + static_cast<float>(glyph.size.x);
    const float bottom = top - static_cast<float>(glyph.size.y);
    out.positions.insert(
        out.positions.end(),
        {{left, bottom, 0.0f}, {right, bottom, 0.0f}, {right, top, 0.0f}, {left, top, 0.0f}});
    const glm::vec4& uv = glyph.uv;  // left, top, right, bottom
    out.uvs.insert(out.uvs.end(), {{uv.x, uv.w}, {uv.z, uv.w}, {uv.z, uv.y}, {uv.x, uv.y}});
    out.indices.insert(out.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

}  // namespace

void LayoutText(std::string_view text, const FontAtlas& atlas, const Rect& rect,
                TextAnchor alignment, gfx::MeshData& out) {
    out.positions.clear();
    out.normals.clear();
    out.uvs.clear();
    out.colors.clear();
    out.indices.clear();

    // Relies on the enumerators' order, three columns to a row: MiddleRight is 5, so column 2 and
    // row 1.
    const int column = static_cast<int>(alignment) % 3;  // left, centre, right
    const int row = static_cast<int>(alignment) / 3;     // upper, middle, lower
    int lines = 1;
    for (const char c : text) lines += c == '\n';
    const float blockHeight = static_cast<float>(lines * atlas.LineHeight());
    // Middle leaves equal space above and below: a block 40 high in a rect 100 high at y 0 has its
    // top at 70.
    const float blockTop = row == 0   ? rect.Top()
                           : row == 1 ? rect.y + (rect.height + blockHeight) * 0.5f
                                      : rect.y + blockHeight;
    float baseline = std::round(blockTop) - static_cast<float>(atlas.Ascender());

    // The <= lets empty text, or the empty line after a final '\n', take one pass, matching the
    // line count above.
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        // Columns 0, 1 and 2 put none, half or all of the slack on the left: with a slack of 40
        // the pen starts 0, 20 or 40 pixels in. When the line is too wide the slack is negative,
        // so a centred line overhangs both sides.
        const float slack = rect.width - static_cast<float>(LineWidth(line, atlas));
        float pen = std::round(rect.x + slack * 0.5f * static_cast<float>(column));
        for (std::size_t at = 0; at < line.size();) {
            const char32_t c = NextCodepoint(line, at);
            if (c < 0x20) continue;
            const Glyph& glyph = atlas.Find(c);
            if (glyph.size.x > 0 && glyph.size.y > 0)
                AddQuad(glyph, pen + static_cast<float>(glyph.bearing.x),
                        baseline + static_cast<float>(glyph.bearing.y), out);
            pen += static_cast<float>(glyph.advance);
        }
        baseline -= static_cast<float>(atlas.LineHeight());
        start = end + 1;
    }
}

}  // namespace lumo::ui
