/*
 * Draws object hierarchies over the screen, parents before children. Render and RenderRoot both
 * start with BeginScreen, which makes the materials on first use, opens the view and stores the
 * pixel conversions. DrawObject then recurses, handing rect and alpha down, and passes the
 * renderer to the graphics. DrawQuad and DrawText use what BeginScreen stored, so they need it to
 * have succeeded first.
 */
#include "engine/ui/UIRenderer.h"

#include <array>
#include <cstddef>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Shader.h"
#include "engine/gfx/Texture.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Font.h"
#include "engine/ui/FontAtlas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIRect.h"

namespace lumo::ui {
namespace {

std::unique_ptr<gfx::Texture> MakeWhite() {
    const std::array<std::byte, 4> pixel{std::byte{255}, std::byte{255}, std::byte{255},
                                         std::byte{255}};
    return std::make_unique<gfx::Texture>(
        gfx::TextureDesc{.width = 1, .height = 1, .name = "UI white"}, pixel);
}

// True for a canvas drawn as part of a canvas above it.
bool IsNested(const Canvas& canvas) {
    // The search starts at the parent so that the canvas cannot find itself.
    const Transform* parent = canvas.GetTransform().Parent();
    return parent && parent->GetGameObject().GetComponentInParent<Canvas>();
}

}  // namespace

// Defaulted here, where the types behind the unique_ptr members are complete; the header only
// declares them.
UIRenderer::UIRenderer() = default;
UIRenderer::~UIRenderer() = default;

bool UIRenderer::BeginScreen(Rect& screen) {
    screen = FullScreenRect();
    if (screen.width <= 0.0f || screen.height <= 0.0f) return false;
    if (!quadMaterial) {
        quadMaterial = std::make_unique<gfx::Material>(gfx::Shader::Find("UI"));
        textMaterial = std::make_unique<gfx::Material>(gfx::Shader::Find("UIText"));
        white = MakeWhite();
    }
    gfx::ViewDesc view;
    view.viewport = {0, 0, static_cast<int>(screen.width), static_cast<int>(screen.height)};
    gfx::Renderer::BeginView(view);
    screenHeight = screen.height;
    // Scales the screen to a span of 2, then shifts it by -1: at width 800, x = 600 gives 600 * 2
    // / 800 - 1 = 0.5.
    pixelsToClip = glm::translate(glm::mat4(1.0f), {-1.0f, -1.0f, 0.0f}) *
                   glm::scale(glm::mat4(1.0f), {2.0f / screen.width, 2.0f / screen.height, 1.0f});
    return true;
}

void UIRenderer::Render() {
    Rect screen;
    if (!BeginScreen(screen)) return;
    for (const Canvas* canvas : Canvas::AllEnabled()) {
        // A nested canvas is reached by the walk from the canvas above it; starting here too could
        // draw it twice.
        if (!canvas->IsActiveAndEnabled() || IsNested(*canvas)) continue;
        const Transform* parent = canvas->GetTransform().Parent();
        DrawObject(canvas->GetGameObject(),
                   parent ? UIRect::RectOf(parent->GetGameObject()) : screen, 1.0f);
    }
}

void UIRenderer::RenderRoot(const GameObject& root) {
    Rect screen;
    if (BeginScreen(screen)) DrawObject(root, screen, 1.0f);
}

void UIRenderer::DrawObject(const GameObject& object, const Rect& parentRect, float parentAlpha) {
    if (!object.ActiveSelf()) return;
    Rect rect = parentRect;
    float alpha = parentAlpha;
    // Rect and alpha are settled over all components before any graphic draws, so component order
    // does not matter. Group alphas multiply on the way down: 0.5 inside 0.5 gives 0.25.
    for (const auto& component : object.Components()) {
        if (component->IsDestroyed()) continue;
        if (const auto* layout = dynamic_cast<const UIRect*>(component.get()))
            rect = layout->Resolve(parentRect);
        else if (const auto* group = dynamic_cast<const CanvasGroup*>(component.get());
                 group && group->Enabled())
            alpha *= group->alpha;
    }
    if (alpha <= 0.0f) return;  // nothing below can show
    for (const auto& component : object.Components())
        if (auto* graphic = dynamic_cast<Graphic*>(component.get());
            graphic && !graphic->IsDestroyed() && graphic->Enabled())
            graphic->Draw(*this, rect, alpha);
    // Drawn after the object's own graphics, so children land on top of them.
    for (const Transform* child : object.GetTransform().Children())
        DrawObject(child->GetGameObject(), rect, alpha);
}

void UIRenderer::DrawQuad(const Rect& rect, const gfx::Texture* texture, const glm::vec4& uvRect,
                          const glm::vec4& color) {
    // Every quad shares this material, so both values are set each time or the previous quad's
    // would remain.
    quadMaterial->SetVector("_Color", color);
    quadMaterial->SetVector("_UVRect", uvRect);
    // DrawTexture takes its rectangle from the top-left.
    const glm::vec4 fromTopLeft(rect.x, screenHeight - rect.Top(), rect.width, rect.height);
    gfx::Renderer::DrawTexture(fromTopLeft, texture ? *texture : *white, quadMaterial.get());
}

void UIRenderer::DrawText(const gfx::Mesh& mesh, const FontAtlas& atlas, const glm::vec4& color) {
    textMaterial->SetTexture("_MainTex", atlas.GetTexture());
    textMaterial->SetVector("_Color", color);
    gfx::Renderer::Draw(mesh, *textMaterial, 0, pixelsToClip);
}

FontAtlas& UIRenderer::Atlas(int pixelSize) {
    // A new size inserts a null entry, filled just below. Later insertions leave the atlas where
    // it is, so returned references stay valid.
    std::unique_ptr<FontAtlas>& atlas = atlases[pixelSize];
    if (!atlas) atlas = std::make_unique<FontAtlas>(Font::Default(), pixelSize);
    return *atlas;
}

void InstallOverlay(SceneRenderer& sceneRenderer) {
    // The callback shares ownership of the renderer, keeping its materials and atlases from frame
    // to frame.
    sceneRenderer.AddOverlay([ui = std::make_shared<UIRenderer>()] { ui->Render(); });
}

}  // namespace lumo::ui
