/*
 * Keeps a tree of poses, storing each relative to its parent and working out the world pose when
 * it is read. Local setters store a value and mark the transform and its descendants dirty; world
 * reads go through UpdateWorld, which brings the ancestors up to date first and then caches the
 * result. World-space setters convert through the parent's world pose and end in the local
 * setters. All of this rests on one rule: a dirty transform has dirty descendants, so a clean one
 * has clean ancestors.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtx/matrix_decompose.hpp>

#include "engine/core/Error.h"
#include "engine/core/GameObject.h"

namespace lumo {

// The rightmost factor acts on a vector first. For (90, 0, 0) the outer two factors are identity
// and +z turns to -y.
glm::quat Transform::FromEulerDegrees(glm::vec3 degrees) {
    const glm::vec3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

// Inverse of FromEulerDegrees (R = Ry * Rx * Rz); angles in [0, 360).
glm::vec3 Transform::ToEulerDegrees(glm::quat rotation) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // m[column][row]; for Ry*Rx*Rz the element (row 1, column 2) is -sin(x).
    const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    // asin gives -90 to 90, so a steeper pitch returns as an equivalent triple: (120, 0, 0) comes
    // back as (60, 180, 180). The clamp above keeps rounding from pushing the argument past 1,
    // which would give NaN.
    float x = std::asin(sinX);
    float y, z;
    if (std::abs(sinX) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {  // gimbal lock: put the whole turn about y
        // At pitch +90 the matrix holds just yaw minus roll, at -90 just their sum. Pitch 90, yaw
        // 50, roll 20 therefore comes back as (90, 30, 0).
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    auto wrap = [](float degrees) {
        // fmod keeps the sign, so -30 stays -30 here and becomes 330 below.
        float wrapped = std::fmod(degrees, 360.0f);
        return wrapped < 0.0f ? wrapped + 360.0f : wrapped;
    };
    return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}

void Transform::MarkDirty() {
    if (dirty) return;  // descendants are dirty already
    dirty = true;
    ++version;
    for (Transform* child : children) child->MarkDirty();
}

void Transform::SetLocalPosition(glm::vec3 value) {
    localPosition = value;
    // Clearing the flag gets MarkDirty past its early return, so version rises on each set even if
    // the pose was not read in between.
    dirty = false;
    MarkDirty();
}

void Transform::SetLocalRotation(glm::quat value) {
    localRotation = glm::normalize(value);
    dirty = false;
    MarkDirty();
}

void Transform::SetLocalScale(glm::vec3 value) {
    localScale = value;
    dirty = false;
    MarkDirty();
}

glm::vec3 Transform::LocalEulerAngles() const { return ToEulerDegrees(localRotation); }
void Transform::SetLocalEulerAngles(glm::vec3 degrees) {
    SetLocalRotation(FromEulerDegrees(degrees));
}

void Transform::UpdateWorld() const {
    if (!dirty) return;
    glm::mat4 local = glm::mat4_cast(localRotation);
    // Scaling the rotation's columns equals multiplying by a scale matrix on the right, so scale
    // acts first, along the local axes, then rotation, then translation.
    local[0] *= localScale.x;
    local[1] *= localScale.y;
    local[2] *= localScale.z;
    local[3] = glm::vec4(localPosition, 1.0f);
    if (parent) {
        parent->UpdateWorld();
        localToWorld = parent->localToWorld * local;
        worldRotation = parent->worldRotation * localRotation;
        // A plain product per axis: the skew that a rotated child gets from an unevenly scaled
        // parent shows in localToWorld but not here.
        lossyScale = parent->lossyScale * localScale;
    } else {
        localToWorld = local;
        worldRotation = localRotation;
        lossyScale = localScale;
    }
    dirty = false;
    inverseDirty = true;
}

const glm::mat4& Transform::LocalToWorldMatrix() const {
    UpdateWorld();
    return localToWorld;
}

const glm::mat4& Transform::WorldToLocalMatrix() const {
    UpdateWorld();
    if (inverseDirty) {
        worldToLocal = glm::inverse(localToWorld);
        inverseDirty = false;
    }
    return worldToLocal;
}

glm::vec3 Transform::TransformPoint(glm::vec3 local) const {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::Position() const { return glm::vec3(LocalToWorldMatrix()[3]); }

void Transform::SetPosition(glm::vec3 world) {
    SetLocalPosition(parent ? glm::vec3(parent->WorldToLocalMatrix() * glm::vec4(world, 1.0f))
                            : world);
}

glm::quat Transform::Rotation() const {
    UpdateWorld();
    return worldRotation;
}

void Transform::SetRotation(glm::quat world) {
    // Undoes the parent's turn first: under a parent at yaw 90, a world yaw of 120 is stored as a
    // local yaw of 30.
    SetLocalRotation(parent ? glm::inverse(parent->Rotation()) * world : world);
}

glm::vec3 Transform::EulerAngles() const { return ToEulerDegrees(Rotation()); }
void Transform::SetEulerAngles(glm::vec3 degrees) { SetRotation(FromEulerDegrees(degrees)); }

glm::vec3 Transform::LossyScale() const {
    UpdateWorld();
    return lossyScale;
}

void Transform::Rotate(glm::vec3 localEulerDegrees) {
    // Multiplying on the right turns about the transform's own axes; RotateAround multiplies on
    // the left to turn about a world axis.
    SetLocalRotation(localRotation * FromEulerDegrees(localEulerDegrees));
}

void Transform::LookAt(glm::vec3 target, glm::vec3 worldUp) {
    const glm::vec3 direction = target - Position();
    // Without a direction or an up vector there is nothing to aim by, so the rotation stays as it
    // was.
    if (glm::length(direction) < 1e-6f || glm::length(worldUp) < 1e-6f) return;
    const glm::vec3 forward = glm::normalize(direction);
    glm::vec3 up = glm::normalize(worldUp);
    if (glm::length(glm::cross(forward, up)) < 1e-6f) {
        // Straight along worldUp: tilt as a pitch would, so looking down puts +z at the top.
        const glm::vec3 fallback = std::abs(up.z) < 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
        // Looking straight up along +y takes -z as up, which is what a pitch of -90 gives.
        up = glm::dot(forward, up) < 0.0f ? fallback : -fallback;
    }
    // Columns right = up x forward, up, forward: a rotation taking +z to forward.
    SetRotation(glm::quatLookAtLH(forward, up));
}

void Transform::RotateAround(glm::vec3 point, glm::vec3 axis, float angleDegrees) {
    LUMO_CHECK(glm::length(axis) > 0.0f, "RotateAround of '" + Name() + "' needs a non-zero axis");
    const glm::quat turn = glm::angleAxis(glm::radians(angleDegrees), glm::normalize(axis));
    // The offset from the point is turned, not the position itself: about the origin and +y, 90
    // degrees moves (0, 0, 2) to (2, 0, 0).
    SetPosition(point + turn * (Position() - point));
    SetRotation(turn * Rotation());
}

Transform* Transform::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* child : children) {
        if (child->Name() != head || child->IsDestroyPending()) continue;
        if (slash == std::string_view::npos) return child;
        // A failed search below one child goes on to the next sibling of the same name, so "a/b"
        // is found even if just the second "a" has a "b".
        if (Transform* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

// The walk starts at this transform, so it counts as a child of itself; SetParent relies on that
// to refuse a transform as its own parent.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* at = this; at; at = at->parent)
        if (at == &ancestor) return true;
    return false;
}

void Transform::Detach() {
    if (!parent) return;
    auto& siblings = parent->children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent) return;
    LUMO_CHECK(!newParent || !newParent->IsChildOf(*this),
               "cannot parent '" + Name() + "' under its own descendant '" +
                   (newParent ? newParent->Name() : std::string()) + "'");
    LUMO_CHECK(!newParent || newParent->GetGameObject().GetScene() == GetGameObject().GetScene(),
               "cannot parent '" + Name() + "' under an object of another scene");
    // Must be read before Detach, while the old parent still takes part in the world pose.
    const glm::mat4 world = LocalToWorldMatrix();
    Detach();
    parent = newParent;
    if (parent) parent->children.push_back(this);
    if (worldPositionStays) {
        const glm::mat4 local = parent ? parent->WorldToLocalMatrix() * world : world;
        glm::vec3 scale, translation, skew;
        glm::vec4 perspective;
        glm::quat rotation;
        // Skew and perspective are dropped, as position, rotation and scale cannot hold them; a
        // pose that needs skew under the new parent is kept approximately.
        glm::decompose(local, scale, rotation, translation, skew, perspective);
        localPosition = translation;
        localRotation = glm::normalize(rotation);
        localScale = scale;
    }
    dirty = false;
    MarkDirty();
    // Runs once the new link is in place; a root counts as having an active parent.
    GetGameObject().RefreshActiveInHierarchy(!parent ||
                                             parent->GetGameObject().ActiveInHierarchy());
}

}  // namespace lumo
