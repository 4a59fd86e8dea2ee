#pragma once
#include <cstdint>
#include <vector>

#include <glm/gtc/type_precision.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace lumo::gfx {

// A range of the indices (of the vertices, without indices) drawn with one material.
struct SubMesh {
    std::uint32_t first = 0;
    std::uint32_t count = 0;
};

// How indices (or, without indices, vertices in order) form primitives. Patches go to the
// tessellation stages in groups of the pass's patch size.
enum class Topology : std::uint8_t { Triangles, Lines, LineStrip, Points, Patches };

// Geometry on the CPU. Every attribute but positions is empty or has one value per position.
// Tangents carry the bitangent's sign in w; joints index bones and weights (summing to 1)
// weigh them. Without indices, the vertices are drawn in order. A front face's triangle
// (a, b, c) has cross(b - a, c - a) along its normal: clockwise seen from the front, as the
// world is left-handed.
struct MeshData {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec4> tangents;
    std::vector<glm::vec4> colors;
    std::vector<glm::vec2> uvs;
    std::vector<glm::vec2> uvs2;
    std::vector<glm::u16vec4> joints;
    std::vector<glm::vec4> weights;
    std::vector<std::uint32_t> indices;
    Topology topology = Topology::Triangles;
    // None: one submesh of everything.
    std::vector<SubMesh> submeshes;
};

// Unit-sized primitives around the origin: a 1x1 quad in the XY plane facing +Z, a unit cube
// and a sphere of diameter 1, with normals and uvs.
MeshData MakeQuad();
MeshData MakeCube();
MeshData MakeSphere(int longitudeSegments = 24, int latitudeSegments = 16);

}  // namespace lumo::gfx
