#pragma once
#include <glm/vec3.hpp>

#include "engine/gfx/MeshData.h"

namespace scenes::content {

// Foliage cards: quads whose uvs span a card picture (leaves, grass), lit as parts of one
// rounded mass (normals out from its centre and up), darker deep inside it, each wound to face
// along its normals. A flat mass (`lift` 0 and a centre far below) gives ground-lit grass.
class Cards {
public:
    Cards(glm::vec3 centre, float radius, float lift = 0.6f)
        : centre(centre), radius(radius), lift(lift) {}

    // A card `size` across, the middle of its bottom edge at `base`, rising along `up` and
    // spread along `side` (unit vectors), its colour `tint` before the mass's shade (its alpha
    // stays 1, so the picture alone says where the card is cut).
    void Add(glm::vec3 base, glm::vec3 up, glm::vec3 side, float size, glm::vec3 tint);

    lumo::gfx::MeshData mesh;

private:
    glm::vec3 centre;
    float radius;
    float lift;
};

}  // namespace scenes::content
