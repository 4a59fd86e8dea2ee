#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/gfx/MeshData.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace lumo::gfx {
class Mesh;
}

namespace lumo::ui {

class FontAtlas;

// A UTF-8 label in DejaVu Sans, laid out in its rect by the alignment, one line per '\n'.
// Text that does not fit runs over the rect. Its glyph quads are rebuilt only when the text,
// size, alignment or rect change; a new colour costs nothing.
class Text final : public Graphic {
    LUMO_ENGINE_COMPONENT(Text)
public:
    Text();
    ~Text() override;

    std::string text;
    int fontSize = 14;  // pixels; below 1 draws nothing
    TextAnchor alignment = TextAnchor::UpperLeft;

private:
    void Draw(UIRenderer& renderer, const Rect& rect, float groupAlpha) override;
    void Rebuild(const FontAtlas& atlas, const Rect& rect);

    // What the mesh was built from.
    std::string builtText;
    TextAnchor builtAlignment = TextAnchor::UpperLeft;
    Rect builtRect;
    const FontAtlas* builtAtlas = nullptr;  // stands for the font size too
    std::uint32_t builtAtlasVersion = 0;
    std::unique_ptr<gfx::Mesh> mesh;  // null when nothing shows
    gfx::MeshData quads;              // kept so rebuilds reuse its storage
};

}  // namespace lumo::ui
