/*
 * Draws a quad over the picture after the camera's render, once for each pass of a material built
 * on the first call.
 */
#include "behaviours/CameraDeAlpha.h"

#include "engine/gfx/Immediate.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Shader.h"

using lumo::gfx::Immediate;

// Defined here because the header only forward-declares Material, and unique_ptr needs the
// complete type to delete it.
CameraDeAlpha::CameraDeAlpha() = default;
CameraDeAlpha::~CameraDeAlpha() = default;

void CameraDeAlpha::OnPostRender() {
    if (!mat) mat = std::make_unique<lumo::gfx::Material>(lumo::gfx::Shader::Find("Hidden/Alpha"));
    Immediate::PushMatrix();
    Immediate::LoadOrtho();
    for (int pass = 0; pass < mat->PassCount(); ++pass) {
        Immediate::SetPass(*mat, pass);
        Immediate::Quad({0, 0, 0.1f}, {1, 0, 0.1f}, {1, 1, 0.1f}, {0, 1, 0.1f});
    }
    Immediate::PopMatrix();
}
