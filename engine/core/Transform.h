#pragma once
#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace lumo {

// Position, rotation and scale relative to the parent, and the hierarchy.
//
// The world is left-handed: looking along +z (forward) with +y up, +x is to the right. A
// positive angle about an axis turns clockwise seen from the axis' positive end looking at the
// origin (left-hand rule): about x, +y turns towards +z; about y, +z towards +x; about z, +x
// towards +y.
//
// Euler angles are in degrees, each kept in [0, 360), and apply to a vector as roll (z) first,
// then pitch (x), then yaw (y): R = Ry * Rx * Rz. So pitch +90 tilts forward down to -y, yaw +90
// turns forward to +x, and roll +90 turns right up to +y (counter-clockwise, seen from behind
// looking along forward).
class Transform final : public Component {
public:
    glm::vec3 LocalPosition() const { return localPosition; }
    void SetLocalPosition(glm::vec3 value);
    glm::quat LocalRotation() const { return localRotation; }
    void SetLocalRotation(glm::quat value);
    glm::vec3 LocalScale() const { return localScale; }
    void SetLocalScale(glm::vec3 value);
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(glm::vec3 degrees);

    glm::vec3 Position() const;
    void SetPosition(glm::vec3 world);
    glm::quat Rotation() const;
    void SetRotation(glm::quat world);
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(glm::vec3 degrees);
    glm::vec3 LossyScale() const;

    glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }

    void Translate(glm::vec3 world) { SetPosition(Position() + world); }
    void Rotate(glm::vec3 localEulerDegrees);
    // Turns so that forward points at the target, with up as close to worldUp as it can be.
    void LookAt(glm::vec3 target, glm::vec3 worldUp = {0, 1, 0});
    // Moves and turns the transform by angleDegrees about an axis through a world point, in the
    // sense above.
    void RotateAround(glm::vec3 point, glm::vec3 axis, float angleDegrees);

    const glm::mat4& LocalToWorldMatrix() const;
    // Changes whenever the world pose may have changed (its own or an ancestor's), so that a
    // cache of it can tell when it is stale.
    std::uint32_t Version() const { return version; }
    // Starts loading the version, for loops that read those of many transforms in turn.
    void PrefetchVersion() const { __builtin_prefetch(&version); }
    const glm::mat4& WorldToLocalMatrix() const;
    glm::vec3 TransformPoint(glm::vec3 local) const;

    Transform* Parent() const { return parent; }
    // Keeps the world pose unless worldPositionStays is false.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    const std::vector<Transform*>& Children() const { return children; }
    int ChildCount() const { return static_cast<int>(children.size()); }
    Transform* GetChild(int index) const { return children.at(index); }
    // A direct child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;

    static glm::quat FromEulerDegrees(glm::vec3 degrees);
    static glm::vec3 ToEulerDegrees(glm::quat rotation);

private:
    friend class GameObject;
    friend class Scene;
    friend class Engine;
    Transform() = default;
    void MarkDirty();
    // Recomputes the world matrix, rotation and scale from the parent's when dirty.
    void UpdateWorld() const;
    void Detach();

    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};
    Transform* parent = nullptr;
    std::vector<Transform*> children;
    // The world pose, kept until this transform or an ancestor changes; the inverse matrix
    // only once asked for.
    mutable glm::mat4 localToWorld{1.0f};
    mutable glm::mat4 worldToLocal{1.0f};
    mutable glm::quat worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 lossyScale{1.0f};
    mutable bool dirty = true;
    mutable bool inverseDirty = true;
    std::uint32_t version = 0;
};

}  // namespace lumo
