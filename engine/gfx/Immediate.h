#pragma once
#include <glm/vec3.hpp>

namespace lumo::gfx {

class Material;

// GL-style drawing for post-render hooks: quads with a material pass, in matrices of one's own,
// into the target and viewport bound now. After a camera's Render that is the camera's target
// and rect, with the camera's view (see lumo::Camera::Render). Allocates nothing.
//
//     Immediate::PushMatrix();
//     Immediate::LoadOrtho();
//     Immediate::SetPass(material, 0);
//     Immediate::Quad({0, 0, 0.1f}, {1, 0, 0.1f}, {1, 1, 0.1f}, {0, 1, 0.1f});
//     Immediate::PopMatrix();
class Immediate {
public:
    static constexpr int MAX_SAVED = 8;

    // Saves the view and projection matrices the draws see; PopMatrix puts the last saved back.
    static void PushMatrix();
    static void PopMatrix();
    // Identity view; a projection of x and y 0..1 over the viewport (x right, y up) and z from
    // -1 (nearest) to 100.
    static void LoadOrtho();
    // The pass the quads that follow draw with, with its render state (blend, depth, culling):
    // the corners of a quad wind clockwise on screen to face forward. It holds until the next
    // SetPass or the PopMatrix that leaves no matrices saved; the material must live as long.
    static void SetPass(Material& material, int pass);
    // One quad through the corners in order, in the matrices loaded now.
    static void Quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                     const glm::vec3& d);
};

}  // namespace lumo::gfx
