/*
 * Keeps a small stack of view and projection pairs and one current material pass, and passes quads
 * on to Renderer. All of it is file-wide state shared by every caller, so each PushMatrix needs
 * its PopMatrix.
 */
#include "engine/gfx/Immediate.h"

#include <array>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat4x4.hpp>

#include "engine/core/Error.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Renderer.h"

namespace lumo::gfx {
namespace {

struct Matrices {
    glm::mat4 view;
    glm::mat4 projection;
};

std::array<Matrices, Immediate::MAX_SAVED> saved;
int savedCount = 0;
Material* passMaterial = nullptr;
int passIndex = 0;

}  // namespace

void Immediate::PushMatrix() {
    LUMO_CHECK(savedCount < MAX_SAVED, "Immediate::PushMatrix: " + std::to_string(MAX_SAVED) +
                                           " matrices are saved already");
    // View and projection are saved as a pair. The eighth nested push fills the last slot and a
    // ninth fails the check above.
    saved[savedCount++] = {Renderer::ViewMatrix(), Renderer::ProjectionMatrix()};
}

void Immediate::PopMatrix() {
    LUMO_CHECK(savedCount > 0, "Immediate::PopMatrix: no matrices were saved");
    const Matrices& matrices = saved[--savedCount];
    Renderer::SetViewMatrices(matrices.view, matrices.projection);
    // An inner PopMatrix leaves the pass set; only the outermost one clears it, after which Quad
    // fails its check until SetPass is called again.
    if (savedCount == 0) passMaterial = nullptr;  // the bracket that set it is over
}

void Immediate::LoadOrtho() {
    // Overwrites the current matrices without saving them. Depth maps linearly to -1..1: z = -1
    // gives -1, z = 0.1 about -0.98 and z = 100 gives 1.
    Renderer::SetViewMatrices(glm::mat4(1.0f),
                              glm::orthoLH_NO(0.0f, 1.0f, 0.0f, 1.0f, -1.0f, 100.0f));
}

void Immediate::SetPass(Material& material, int pass) {
    LUMO_CHECK(pass >= 0 && pass < material.PassCount(),
               "Immediate::SetPass: shader '" + material.GetShader().Name() + "' has no pass " +
                   std::to_string(pass));
    // Only remembered here; the pass is handed to Renderer with each quad.
    passMaterial = &material;
    passIndex = pass;
}

void Immediate::Quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                     const glm::vec3& d) {
    LUMO_CHECK(passMaterial, "Immediate::Quad: no pass was set");
    Renderer::DrawQuad({a, b, c, d}, *passMaterial, passIndex);
}

}  // namespace lumo::gfx
