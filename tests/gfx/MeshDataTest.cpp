#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/gfx/MeshData.h"

namespace lumo::gfx {
namespace {

struct Primitive {
    const char* name;
    MeshData mesh;
    float radius;  // of the farthest vertex from the origin
};

// Culling keeps front faces, clockwise seen from the front in the left-handed world: every
// triangle's cross(b - a, c - a) must point the way its normals do, or it draws inside out.
TEST(MeshDataTest, PrimitivesWindTowardsTheirUnitNormals) {
    const Primitive primitives[] = {{"quad", MakeQuad(), std::sqrt(0.5f)},
                                    {"cube", MakeCube(), std::sqrt(0.75f)},
                                    {"sphere", MakeSphere(12, 8), 0.5f}};
    for (const Primitive& primitive : primitives) {
        const MeshData& mesh = primitive.mesh;
        ASSERT_EQ(mesh.normals.size(), mesh.positions.size()) << primitive.name;
        ASSERT_EQ(mesh.uvs.size(), mesh.positions.size()) << primitive.name;
        int inverted = 0;
        for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            const glm::vec3& a = mesh.positions[mesh.indices[i]];
            const glm::vec3& b = mesh.positions[mesh.indices[i + 1]];
            const glm::vec3& c = mesh.positions[mesh.indices[i + 2]];
            const glm::vec3 face = glm::cross(b - a, c - a);
            const glm::vec3 normal = mesh.normals[mesh.indices[i]] +
                                     mesh.normals[mesh.indices[i + 1]] +
                                     mesh.normals[mesh.indices[i + 2]];
            // Triangles collapsed at a sphere's pole have no face direction.
            if (glm::length(face) > 1e-6f && glm::dot(face, normal) <= 0.0f) ++inverted;
        }
        EXPECT_EQ(inverted, 0) << primitive.name;
        for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
            EXPECT_NEAR(glm::length(mesh.normals[i]), 1.0f, 1e-5f) << primitive.name;
            EXPECT_LE(glm::length(mesh.positions[i]), primitive.radius + 1e-5f) << primitive.name;
        }
    }
}

}  // namespace
}  // namespace lumo::gfx
