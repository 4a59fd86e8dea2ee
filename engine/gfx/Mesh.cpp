#include "engine/gfx/Mesh.h"

#include <algorithm>
#include <limits>
#include <utility>

#include <glm/common.hpp>

#include "engine/core/Error.h"
#include "engine/gfx/detail/Driver.h"
#include "engine/gfx/detail/GL.h"
#include "engine/gfx/detail/GLErrors.h"

namespace lumo::gfx {
namespace {

Bounds BoundsOf(const std::vector<glm::vec3>& positions) {
    if (positions.empty()) return {};
    glm::vec3 low = positions.front();
    glm::vec3 high = low;
    for (const glm::vec3& p : positions) {
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    return {(low + high) * 0.5f, (high - low) * 0.5f};
}

void Attribute(GLuint location, GLint components, GLsizei stride, std::size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offset));
}

}  // namespace

Mesh::Mesh(const MeshData& data, std::string meshName)
    : name(std::move(meshName)),
      bounds(BoundsOf(data.positions)),
      vertexCount(static_cast<int>(data.positions.size())),
      indexCount(static_cast<int>(data.indices.size())) {
    const std::string label = "mesh '" + name + "'";
    const std::size_t count = data.positions.size();
    LUMO_CHECK(count > 0 && indexCount % 3 == 0 && indexCount > 0,
               label + " needs vertices and whole triangles, got " + std::to_string(count) +
                   " vertices and " + std::to_string(indexCount) + " indices");
    for (const std::size_t size : {data.normals.size(), data.uvs.size(), data.colors.size()})
        LUMO_CHECK(size == 0 || size == count,
                   label + ": an attribute has " + std::to_string(size) + " values for " +
                       std::to_string(count) + " positions");
    const std::uint32_t highest = *std::max_element(data.indices.begin(), data.indices.end());
    LUMO_CHECK(highest < count, label + ": index " + std::to_string(highest) +
                                    " is past the last vertex");

    const bool hasNormals = !data.normals.empty();
    const bool hasUvs = !data.uvs.empty();
    const bool hasColors = !data.colors.empty();
    const std::size_t floats = 3 + (hasNormals ? 3 : 0) + (hasUvs ? 2 : 0) + (hasColors ? 4 : 0);
    std::vector<float> vertices;
    vertices.reserve(floats * count);
    for (std::size_t i = 0; i < count; ++i) {
        const auto put = [&vertices](const float* values, int n) {
            vertices.insert(vertices.end(), values, values + n);
        };
        put(&data.positions[i].x, 3);
        if (hasNormals) put(&data.normals[i].x, 3);
        if (hasUvs) put(&data.uvs[i].x, 2);
        if (hasColors) put(&data.colors[i].x, 4);
    }

    detail::Driver& driver = detail::Driver::Get();
    detail::ClearGLErrors();
    glGenVertexArrays(1, &vertexArray);
    driver.state.BindVertexArray(vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, vertices.size() * sizeof(float), vertices.data(),
                 GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(floats * sizeof(float));
    std::size_t offset = 0;
    Attribute(ATTRIBUTE_POSITION, 3, stride, offset);
    offset += 3 * sizeof(float);
    if (hasNormals) {
        Attribute(ATTRIBUTE_NORMAL, 3, stride, offset);
        offset += 3 * sizeof(float);
    }
    if (hasUvs) {
        Attribute(ATTRIBUTE_UV, 2, stride, offset);
        offset += 2 * sizeof(float);
    }
    if (hasColors) Attribute(ATTRIBUTE_COLOR, 4, stride, offset);

    glGenBuffers(1, &indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);  // recorded in the vertex array
    if (count <= std::numeric_limits<std::uint16_t>::max() + std::size_t{1}) {
        indexFormat = IndexFormat::UInt16;
        std::vector<std::uint16_t> shortIndices(data.indices.begin(), data.indices.end());
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, shortIndices.size() * sizeof(std::uint16_t),
                     shortIndices.data(), GL_STATIC_DRAW);
    } else {
        indexFormat = IndexFormat::UInt32;
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, data.indices.size() * sizeof(std::uint32_t),
                     data.indices.data(), GL_STATIC_DRAW);
    }
    detail::CheckGL("glBufferData", label);
    driver.state.BindVertexArray(0);
}

Mesh::Mesh(Mesh&& other) noexcept
    : name(std::move(other.name)),
      bounds(other.bounds),
      vertexCount(other.vertexCount),
      indexCount(other.indexCount),
      indexFormat(other.indexFormat),
      vertexArray(std::exchange(other.vertexArray, 0)),
      vertexBuffer(std::exchange(other.vertexBuffer, 0)),
      indexBuffer(std::exchange(other.indexBuffer, 0)) {}

Mesh::~Mesh() {
    if (vertexArray == 0) return;
    if (detail::Driver* driver = detail::Driver::Current())
        driver->state.ForgetVertexArray(vertexArray);
    glDeleteVertexArrays(1, &vertexArray);
    glDeleteBuffers(1, &vertexBuffer);
    glDeleteBuffers(1, &indexBuffer);
}

}  // namespace lumo::gfx
