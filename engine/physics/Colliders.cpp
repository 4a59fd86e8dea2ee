/*
 * Turns the sizes and meshes of the collider kinds into Bullet shapes. The setters check and store
 * their values, then call ShapeChanged; the world calls MakeShape later, with the object's scale,
 * which is worked into the shape's own dimensions. A setter on a disabled collider therefore only
 * stores.
 */
#include "engine/physics/Colliders.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleMesh.h>
#include <btBulletCollisionCommon.h>

#include "engine/core/Error.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/CapsuleShape.h"

namespace lumo {
namespace {

// Round shapes cannot stretch along one axis, so the largest scale counts, without its sign: (1,
// -3, 2) gives 3.
float Widest(glm::vec3 scale) {
    return std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
}

void CheckPositive(const Collider& collider, const char* what, float value) {
    LUMO_CHECK(value > 0.0f, std::string(collider.Type().Name()) + " on '" + collider.Name() +
                                 "': " + what + " must be positive (got " + std::to_string(value) +
                                 ")");
}

}  // namespace

void BoxCollider::SetSize(glm::vec3 value) {
    // The smallest side stands for all three.
    CheckPositive(*this, "size", std::min({value.x, value.y, value.z}));
    size = value;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(glm::vec3 scale) const {
    // Bullet takes half extents, and a mirrored scale must not make them negative: size 2 at scale
    // -3 gives 3.
    return std::make_unique<btBoxShape>(physics_math::ToBullet(0.5f * size * glm::abs(scale)));
}

void SphereCollider::SetRadius(float value) {
    CheckPositive(*this, "radius", value);
    radius = value;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(glm::vec3 scale) const {
    return std::make_unique<btSphereShape>(radius * Widest(scale));
}

void CapsuleCollider::SetSize(float radiusValue, float heightValue) {
    CheckPositive(*this, "radius", radiusValue);
    CheckPositive(*this, "height", heightValue);
    radius = radiusValue;
    height = heightValue;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(glm::vec3 scale) const {
    return physics_shapes::UprightCapsule(radius, height, scale);
}

// Defined here, where btTriangleMesh is complete, as the unique_ptr member needs.
MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() = default;

void MeshCollider::SetMesh(std::vector<glm::vec3> meshVertices,
                           std::vector<std::uint32_t> meshIndices) {
    const std::string self = "MeshCollider on '" + Name() + "'";
    LUMO_CHECK(
        !meshIndices.empty() && meshIndices.size() % 3 == 0,
        self + ": needs whole triangles (got " + std::to_string(meshIndices.size()) + " indices)");
    // MakeShape reads the vertices by these indices without a check of its own, so each one is
    // checked before the mesh is stored.
    for (std::uint32_t index : meshIndices)
        LUMO_CHECK(index < meshVertices.size(),
                   self + ": index " + std::to_string(index) + " past its " +
                       std::to_string(meshVertices.size()) + " vertices");
    vertices = std::move(meshVertices);
    indices = std::move(meshIndices);
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> MeshCollider::MakeShape(glm::vec3 scale) const {
    LUMO_CHECK(!indices.empty(), "MeshCollider on '" + Name() + "': no mesh was set");
    // The Bullet shape reads these triangles in place and does not own them, so they must live as
    // long as it does. Replacing them here relies on the old shape being gone, as it is when Build
    // calls this.
    triangles = std::make_unique<btTriangleMesh>(true, false);
    for (std::size_t i = 0; i < indices.size(); i += 3)
        triangles->addTriangle(physics_math::ToBullet(vertices[indices[i]] * scale),
                               physics_math::ToBullet(vertices[indices[i + 1]] * scale),
                               physics_math::ToBullet(vertices[indices[i + 2]] * scale));
    return std::make_unique<btBvhTriangleMeshShape>(triangles.get(), true);
}

}  // namespace lumo
