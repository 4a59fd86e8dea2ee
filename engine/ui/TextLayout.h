#pragma once
#include <string_view>

#include "engine/ui/Rect.h"

namespace lumo::gfx {
struct MeshData;
}

namespace lumo::ui {

class FontAtlas;

// Where a text block sits in its rect.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// Fills out (cleared first) with one quad per visible glyph of the UTF-8 text, in screen pixels
// from the bottom-left, with atlas texture coordinates. Lines break at '\n' only; other control
// characters take no space. Glyphs sit on whole pixels, so the atlas is sampled texel for texel.
void LayoutText(std::string_view text, const FontAtlas& atlas, const Rect& rect,
                TextAnchor alignment, gfx::MeshData& out);

}  // namespace lumo::ui
