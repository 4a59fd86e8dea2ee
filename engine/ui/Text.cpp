/*
 * Draws a label from a cached mesh of glyph quads. Each draw compares the current inputs with
 * those the mesh was built from and lays the text out again when one differs; colour is passed at
 * draw time, so it is not among them.
 */
#include "engine/ui/Text.h"

#include "engine/gfx/Mesh.h"
#include "engine/ui/FontAtlas.h"
#include "engine/ui/UIRenderer.h"

namespace lumo::ui {

// The dark grey labels start in.
Text::Text() { color = {0.196f, 0.196f, 0.196f, 1.0f}; }

Text::~Text() = default;

void Text::Draw(UIRenderer& renderer, const Rect& rect, float groupAlpha) {
    if (fontSize < 1) return;
    FontAtlas& atlas = renderer.Atlas(fontSize);
    if (text != builtText) atlas.Require(text);
    // A repacked atlas moves every glyph.
    if (&atlas != builtAtlas || atlas.Version() != builtAtlasVersion || text != builtText ||
        alignment != builtAlignment || rect != builtRect)
        Rebuild(atlas, rect);
    if (mesh) renderer.DrawText(*mesh, atlas, DrawColor(groupAlpha));
}

void Text::Rebuild(const FontAtlas& atlas, const Rect& rect) {
    LayoutText(text, atlas, rect, alignment, quads);
    // Text without a visible glyph drops the mesh, and Draw then submits nothing. Otherwise an
    // existing mesh is updated in place.
    if (quads.positions.empty())
        mesh.reset();
    else if (mesh)
        mesh->Update(quads);
    else
        mesh =
            std::make_unique<gfx::Mesh>(quads, "text " + Name(), gfx::MeshOptions{.dynamic = true});
    builtText = text;
    builtAlignment = alignment;
    builtRect = rect;
    builtAtlas = &atlas;
    builtAtlasVersion = atlas.Version();
}

}  // namespace lumo::ui
