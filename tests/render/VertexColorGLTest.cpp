#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshData.h"
#include "engine/gfx/Readback.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Renderer.h"
#include "support/GLFixture.h"

namespace lumo {
namespace {

constexpr int SIZE = 16;

using VertexColorGLTest = test::GLFixture;

// The Standard surface's albedo takes the mesh's vertex colours; a mesh without them is white.
// Under ambient light alone a pixel shows ambient times (albedo plus the 4% a non-metal
// reflects).
TEST_F(VertexColorGLTest, StandardSurfaceTakesVertexColours) {
    struct Case {
        const char* name;
        std::vector<glm::vec4> colors;
        glm::vec3 albedo;
    };
    const Case cases[] = {{"none", {}, glm::vec3(1)},
                          {"teal", std::vector<glm::vec4>(4, {0, 0.5f, 1, 1}), {0, 0.5f, 1}}};
    gfx::RenderTarget target({.width = SIZE, .height = SIZE, .depthBits = 24, .name = "colours"});
    gfx::Material material(gfx::Shader::Find("Standard"));
    const glm::vec3 ambient(0.5f);
    for (const Case& c : cases) {
        gfx::MeshData quad = gfx::MakeQuad();
        quad.colors = c.colors;
        const gfx::Mesh mesh(quad, c.name);
        gfx::ViewDesc view{.target = &target, .clear = gfx::ClearFlags::ColorAndDepth};
        view.light.ambient = ambient;
        // The quad faces +z; seen from +z looking back, it fills the view.
        view.view = glm::lookAtLH(glm::vec3(0, 0, 1), glm::vec3(0), glm::vec3(0, 1, 0));
        view.projection = glm::orthoLH_NO(-0.4f, 0.4f, -0.4f, 0.4f, 0.1f, 10.0f);
        gfx::Renderer::BeginView(view);
        gfx::Renderer::Draw(mesh, material, 0, glm::mat4(1.0f));
        std::vector<std::uint8_t> pixels(SIZE * SIZE * 4);
        gfx::ReadPixels(target, pixels);
        const glm::vec3 expected = ambient * (c.albedo + 0.04f) * 255.0f;
        const std::uint8_t* centre = &pixels[(SIZE / 2 * SIZE + SIZE / 2) * 4];
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(centre[i], expected[i], 3) << c.name << " " << i;
    }
}

}  // namespace
}  // namespace lumo
