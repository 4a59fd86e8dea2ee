#include "engine/render/SpriteRenderer.h"

#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshData.h"
#include "engine/gfx/Shader.h"
#include "engine/gfx/Texture.h"

namespace lumo {
namespace {

gfx::MeshData QuadOfSize(float width, float height) {
    gfx::MeshData quad = gfx::MakeQuad();
    for (glm::vec3& corner : quad.positions) corner *= glm::vec3(width, height, 1.0f);
    return quad;
}

}  // namespace

SpriteRenderer::SpriteRenderer() { SetSprite(nullptr); }

SpriteRenderer::~SpriteRenderer() = default;

void SpriteRenderer::SetSprite(std::shared_ptr<gfx::Texture> picture) {
    sprite = std::move(picture);
    // A new mesh, not one updated in place: the renderable set sees its bounds change by it.
    const float width = sprite ? static_cast<float>(sprite->Width()) / PIXELS_PER_UNIT : 1.0f;
    const float height = sprite ? static_cast<float>(sprite->Height()) / PIXELS_PER_UNIT : 1.0f;
    mesh = std::make_shared<gfx::Mesh>(QuadOfSize(width, height), "sprite");
    // The sprite's own material, the picture a property of it; without one it samples white.
    auto material = std::make_shared<gfx::Material>(gfx::Shader::Find("Sprite"));
    if (sprite) material->SetTexture("_MainTex", *sprite);
    SetSharedMaterial(std::move(material));
}

}  // namespace lumo
