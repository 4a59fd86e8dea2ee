/*
 * Draws the sky as a cube mesh with one of two materials, all made in the constructor and kept
 * between calls. Draw looks the cubemap handle up afresh, picks the material and sets just the
 * properties that one uses, so a sky can change between texture and gradient from one call to the
 * next.
 */
#include "engine/render/Skybox.h"

#include <glm/mat4x4.hpp>

#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshData.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Shader.h"
#include "engine/gfx/Texture.h"

namespace lumo {
namespace {

struct Ids {
    int tex = gfx::Shader::PropertyToId("_Tex");
    int tint = gfx::Shader::PropertyToId("_Tint");
    int exposure = gfx::Shader::PropertyToId("_Exposure");
    int zenith = gfx::Shader::PropertyToId("_ZenithColor");
    int horizon = gfx::Shader::PropertyToId("_HorizonColor");
    int ground = gfx::Shader::PropertyToId("_GroundColor");
};

// Looked up once: the sky draws every frame.
const Ids& PropertyIds() {
    static const Ids ids;
    return ids;
}

}  // namespace

Skybox::Skybox()
    : mesh(std::make_unique<gfx::Mesh>(gfx::MakeCube(), "sky cube")),
      cubeMaterial(std::make_unique<gfx::Material>(gfx::Shader::Find("Skybox"))),
      gradientMaterial(std::make_unique<gfx::Material>(gfx::Shader::Find("SkyGradient"))) {}

Skybox::~Skybox() = default;

void Skybox::Draw(const SkySettings& sky) {
    const Ids& ids = PropertyIds();
    const gfx::Texture* cube = gfx::Texture::Find(sky.cubemap);
    gfx::Material* material = gradientMaterial.get();
    // A texture that is found but is not a cube map counts as none, and the gradient is drawn.
    if (cube && cube->Dimension() == gfx::TextureDimension::Cube) {
        material = cubeMaterial.get();
        material->SetTexture(ids.tex, *cube);
        material->SetVector(ids.tint, sky.tint);
        // The single float fills all four components of the vector.
        material->SetVector(ids.exposure, glm::vec4(sky.exposure));
    } else {
        material->SetVector(ids.zenith, sky.zenithColor);
        material->SetVector(ids.horizon, sky.horizonColor);
        material->SetVector(ids.ground, sky.groundColor);
    }
    gfx::Renderer::Draw(*mesh, *material, 0, glm::mat4(1.0f));
}

}  // namespace lumo
