#pragma once
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace lumo::gfx {

// Triangle lists on the CPU. Normals, uvs and colours are empty or one per position; front
// faces wind counter-clockwise.
struct MeshData {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<glm::vec4> colors;
    std::vector<std::uint32_t> indices;
};

// Unity-sized primitives around the origin: a 1x1 quad in the XY plane facing +Z, a unit cube
// and a sphere of diameter 1, with normals and uvs.
MeshData MakeQuad();
MeshData MakeCube();
MeshData MakeSphere(int longitudeSegments = 24, int latitudeSegments = 16);

}  // namespace lumo::gfx
