#pragma once
#include <map>
#include <memory>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/Rect.h"

namespace lumo {
class GameObject;
class SceneRenderer;
}  // namespace lumo

namespace lumo::gfx {
class Material;
class Mesh;
class Texture;
}  // namespace lumo::gfx

namespace lumo::ui {

class FontAtlas;

// Draws the canvases over the screen and keeps what UI drawing needs between frames: its
// materials, a white texture and the font atlases, one per pixel size. Its GPU objects are
// made on the first Render and must go before the graphics context does.
class UIRenderer {
public:
    UIRenderer();
    ~UIRenderer();
    UIRenderer(const UIRenderer&) = delete;
    UIRenderer& operator=(const UIRenderer&) = delete;

    // Every enabled canvas, in the order they were enabled, onto the whole screen.
    void Render();
    // One object's UI hierarchy onto the whole screen, when its owner chooses rather than in
    // the frame's UI step: for UI kept outside the engine's scenes.
    void RenderRoot(const GameObject& root);

    // For graphics, during Render. Rects are screen pixels from the bottom-left; uvRect is
    // the texture's left, bottom, right, top.
    void DrawQuad(const Rect& rect, const gfx::Texture* texture, const glm::vec4& uvRect,
                  const glm::vec4& color);
    // A mesh of quads in screen pixels, shaded by the atlas's coverage.
    void DrawText(const gfx::Mesh& mesh, const FontAtlas& atlas, const glm::vec4& color);
    FontAtlas& Atlas(int pixelSize);

private:
    // Binds the screen for UI drawing; false when it has no area.
    bool BeginScreen(Rect& screen);
    void DrawObject(const GameObject& object, const Rect& parentRect, float parentAlpha);

    std::unique_ptr<gfx::Material> quadMaterial;
    std::unique_ptr<gfx::Material> textMaterial;
    std::unique_ptr<gfx::Texture> white;
    std::map<int, std::unique_ptr<FontAtlas>> atlases;
    glm::mat4 pixelsToClip{1.0f};
    float screenHeight = 0.0f;
};

// Adds the UI to the frame's rendering, after the cameras. The player calls it once.
void InstallOverlay(SceneRenderer& sceneRenderer);

}  // namespace lumo::ui
