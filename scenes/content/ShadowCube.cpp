/*
 * Draws the occluders from one point into the faces of a cube texture, one view a face, and then
 * builds its mips. The cube is created first, and each pass wraps one of its faces in a render
 * target that lasts for that pass only. The projection and the occluder material are shared by the
 * passes.
 */
#include "scenes/content/ShadowCube.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Shader.h"
#include "engine/render/Camera.h"

namespace scenes::content {

lumo::gfx::Texture MakeShadowCube(glm::vec3 eye, std::span<const lumo::gfx::Mesh* const> occluders,
                                  int size, std::string name) {
    lumo::gfx::Texture cube({.width = size,
                             .height = size,
                             .dimension = lumo::gfx::TextureDimension::Cube,
                             .filter = lumo::gfx::FilterMode::Trilinear,
                             .mipmaps = true,
                             .name = std::move(name)});
    lumo::gfx::Material occluder(lumo::gfx::Shader::Find("Hidden/LocalShadowOccluder"));
    // The occluders stand within the hall: anything nearer than the near plane is the probe's
    // own business, anything past the far one is outside.
    const glm::mat4 projection = lumo::CubemapFaceProjection(0.05f, 500.0f);
    for (int face = 0; face < lumo::gfx::CUBE_FACES; ++face) {
        lumo::gfx::RenderTarget target({.attach = {.texture = cube.Handle(), .layer = face},
                                        .name = cube.Name() + " face " + std::to_string(face)});
        // Places the face's camera at the eye, turned to look through that face; the view matrix
        // is its inverse.
        const glm::mat4 pose =
            glm::translate(glm::mat4(1.0f), eye) *
            glm::mat4_cast(lumo::CubemapFaceRotation(static_cast<lumo::CubemapFace>(face)));
        // Clearing to white gives alpha 1 wherever no occluder is drawn.
        lumo::gfx::Renderer::BeginView({.target = &target,
                                        .clear = lumo::gfx::ClearFlags::Color,
                                        .clearColor = glm::vec4(1.0f),
                                        .view = glm::inverse(pose),
                                        .projection = projection});
        // The identity matrix fits because the vertices are already in world space.
        for (const lumo::gfx::Mesh* mesh : occluders)
            lumo::gfx::Renderer::Draw(*mesh, occluder, 0, glm::mat4(1.0f));
    }
    // Mips are averaged from the faces, so this must wait until the last one is drawn.
    cube.GenerateMipmaps();
    return cube;
}

}  // namespace scenes::content
