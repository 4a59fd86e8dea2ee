#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/physics/Collider.h"

class btTriangleMesh;

namespace lumo {

class BoxCollider final : public Collider {
    LUMO_ENGINE_COMPONENT(BoxCollider)
public:
    glm::vec3 Size() const { return size; }
    void SetSize(glm::vec3 value);

private:
    std::unique_ptr<btCollisionShape> MakeShape(glm::vec3 scale) const override;
    glm::vec3 size{1.0f};
};

class SphereCollider final : public Collider {
    LUMO_ENGINE_COMPONENT(SphereCollider)
public:
    float Radius() const { return radius; }
    void SetRadius(float value);

private:
    std::unique_ptr<btCollisionShape> MakeShape(glm::vec3 scale) const override;
    float radius = 0.5f;
};

// Upright along the object's y axis; the height is the whole capsule, caps included.
class CapsuleCollider final : public Collider {
    LUMO_ENGINE_COMPONENT(CapsuleCollider)
public:
    float Radius() const { return radius; }
    float Height() const { return height; }
    void SetSize(float radiusValue, float heightValue);

private:
    std::unique_ptr<btCollisionShape> MakeShape(glm::vec3 scale) const override;
    float radius = 0.5f;
    float height = 2.0f;
};

// A static triangle mesh (terrain, buildings): it never moves with a dynamic body.
class MeshCollider final : public Collider {
    LUMO_ENGINE_COMPONENT(MeshCollider)
public:
    MeshCollider();
    ~MeshCollider() override;
    // Three indices a triangle, each naming a vertex.
    void SetMesh(std::vector<glm::vec3> meshVertices, std::vector<std::uint32_t> meshIndices);

private:
    std::unique_ptr<btCollisionShape> MakeShape(glm::vec3 scale) const override;
    std::vector<glm::vec3> vertices;
    std::vector<std::uint32_t> indices;
    // The scaled triangles the shape reads; made with the shape.
    mutable std::unique_ptr<btTriangleMesh> triangles;
};

}  // namespace lumo
