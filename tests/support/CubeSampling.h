/*
 * Reads a cube map back through the GPU by drawing a strip one pixel high with one column per
 * direction. The directions travel to the shader as a uniform array, each column looks up its own,
 * and the strip is read back so that result i belongs to direction i.
 */
#pragma once
#include <span>
#include <string>
#include <vector>

#include <glm/ext/vector_uint4_sized.hpp>
#include <glm/vec3.hpp>

#include "engine/gfx/Material.h"
#include "engine/gfx/Readback.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Shader.h"
#include "engine/gfx/Texture.h"

namespace lumo::test {

// What a samplerCube returns for each direction (at most 32), nearest level 0 texel.
inline std::vector<glm::u8vec4> SampleCube(const gfx::Texture& cube,
                                           std::span<const glm::vec3> directions) {
    // Pixel centres lie at halves, so column 3 sees gl_FragCoord.x 3.5 and int() gives index 3.
    static constexpr const char* SOURCE = R"(
#pass Sample
#ztest always
#zwrite off
#cull off
#vertex
#include "include/FullScreenTriangle.glsl"
#fragment
uniform samplerCube _Cube;
uniform vec4 _Directions[32];
out vec4 fragColor;
void main() {
    fragColor = textureLod(_Cube, _Directions[int(gl_FragCoord.x)].xyz, 0.0);
}
)";
    std::vector<glm::vec4> padded;
    for (const glm::vec3& direction : directions) padded.emplace_back(direction, 0.0f);
    // Fills the array to the 32 entries the shader declares; the extra ones have no column to read
    // them.
    padded.resize(32, glm::vec4(0, 0, 1, 0));
    gfx::Material material(gfx::Shader::FromSource("cube sampling", SOURCE));
    material.SetTexture("_Cube", cube);
    material.SetVectorArray("_Directions", padded);
    const int count = static_cast<int>(directions.size());
    gfx::RenderTarget target({.width = count, .height = 1, .name = "cube samples"});
    gfx::Renderer::Blit(cube, &target, &material);
    std::vector<glm::u8vec4> pixels(count);
    gfx::ReadPixels(target,
                    std::span(reinterpret_cast<std::uint8_t*>(pixels.data()), pixels.size() * 4));
    return pixels;
}

}  // namespace lumo::test
