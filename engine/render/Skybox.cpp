#include "engine/render/Skybox.h"

#include <glm/mat4x4.hpp>

#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshData.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Shader.h"
#include "engine/gfx/Texture.h"

namespace lumo {

Skybox::Skybox()
    : mesh(std::make_unique<gfx::Mesh>(gfx::MakeCube(), "sky cube")),
      cubeMaterial(std::make_unique<gfx::Material>(gfx::Shader::Find("Skybox"))),
      gradientMaterial(std::make_unique<gfx::Material>(gfx::Shader::Find("SkyGradient"))) {}

Skybox::~Skybox() = default;

void Skybox::Draw(const SkySettings& sky) {
    const gfx::Texture* cube = gfx::Texture::Find(sky.cubemap);
    gfx::Material* material = gradientMaterial.get();
    if (cube && cube->Dimension() == gfx::TextureDimension::Cube) {
        material = cubeMaterial.get();
        material->SetTexture("_Tex", *cube);
        material->SetVector("_Tint", sky.tint);
        material->SetVector("_Exposure", glm::vec4(sky.exposure));
    } else {
        material->SetVector("_ZenithColor", sky.zenithColor);
        material->SetVector("_HorizonColor", sky.horizonColor);
        material->SetVector("_GroundColor", sky.groundColor);
    }
    gfx::Renderer::Draw(*mesh, *material, 0, glm::mat4(1.0f));
}

}  // namespace lumo
