/*
 * Builds a five-armed jointed body and the skinned mesh that covers it from one set of arm
 * measurements. BonePose gives a bone's rest pose in the root's space; the mesh is swept along
 * those poses through SpineAt, and BuildSeastarRig sets the rigid bodies on the same ones, so skin
 * and bones agree at rest. The joint indices in the vertices rely on the order in which
 * BuildSeastarRig fills its bone list. Bind poses come last, when the transforms already stand in
 * the rest pose.
 */
#include "scenes/content/SeastarRig.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshData.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace scenes::content {

namespace {

using glm::vec3;

constexpr int ARMS = 5;
// ARM_LENGTH, the skin weights and the choice of joints are written out for two bones, so another
// count needs changes there too.
constexpr int BONES = 2;
// Along an arm from the centre: the hub's part, then the two bones.
constexpr float HUB_REACH = 0.08f;
constexpr std::array<float, BONES> BONE_LENGTH{0.16f, 0.18f};
// Both angles are measured from the horizontal, not from the bone before, so the elbow is bent by
// 40 - 18 = 22 degrees at rest.
constexpr std::array<float, BONES> BONE_LIFT{18.0f, 40.0f};  // degrees above the flat
// 0.08 + 0.16 + 0.18 = 0.42, measured along the bent spine.
constexpr float ARM_LENGTH = HUB_REACH + BONE_LENGTH[0] + BONE_LENGTH[1];
constexpr float ROOT_HALF_WIDTH = 0.085f, TIP_HALF_WIDTH = 0.015f;
constexpr float THICKNESS = 0.55f;  // of the width
// Rings lie 0.42 / 13, about 0.032, apart, which puts two of them inside the 0.06 wide blend at
// either joint; far fewer would make the bend a sharp fold.
constexpr int RINGS = 14;
constexpr int SIDES = 10;
constexpr float BLEND = 0.03f;  // either side of a joint, where the skin bends

// A bone's pose in the root's space: +y runs along the bone, +x lies flat across it.
struct Pose {
    vec3 start;
    vec3 along;
    vec3 across;
    vec3 up;
    glm::quat Rotation() const {
        // The third column is the opposite of `up`: it keeps the basis right-handed, as a rotation
        // must be, and makes a bone's local +z point out of its underside.
        return glm::quat_cast(glm::mat3(across, along, glm::cross(across, along)));
    }
};

// Walks out over the bones before this one to find where it starts. Arm 0 points along +z and the
// next is turned 72 degrees towards +x. Bone 1 of arm 0 starts at about (0, 0.049, 0.232): 0.08 of
// hub, then 0.16 at 18 degrees.
Pose BonePose(int arm, int bone) {
    const float angle = glm::radians(72.0f * static_cast<float>(arm));
    const vec3 flat(std::sin(angle), 0.0f, std::cos(angle));
    const vec3 across = glm::normalize(glm::cross(vec3(0, 1, 0), flat));
    vec3 start = flat * HUB_REACH;
    for (int b = 0; b < bone; ++b) {
        const float lift = glm::radians(BONE_LIFT[b]);
        start += (flat * std::cos(lift) + vec3(0, std::sin(lift), 0)) * BONE_LENGTH[b];
    }
    const float lift = glm::radians(BONE_LIFT[bone]);
    const vec3 along = flat * std::cos(lift) + vec3(0, std::sin(lift), 0);
    return {start, along, across, glm::cross(along, across)};
}

// Where the arm's spine is `d` from the centre, and its frame there, in the root's space.
Pose SpineAt(int arm, float d) {
    // Inside the hub the spine runs flat from the origin, whatever the lift of the first bone.
    if (d < HUB_REACH) {
        Pose hub = BonePose(arm, 0);
        const vec3 flat = glm::normalize(vec3(hub.along.x, 0, hub.along.z));
        return {flat * d, flat, hub.across, vec3(0, 1, 0)};
    }
    float from = HUB_REACH;
    for (int bone = 0; bone < BONES; ++bone) {
        // The last bone takes whatever distance is left, so rounding at the tip cannot run past
        // the loop. For d = 0.30, bone 0 ends at 0.24 and the point lies 0.06 along bone 1.
        if (bone == BONES - 1 || d < from + BONE_LENGTH[bone]) {
            Pose pose = BonePose(arm, bone);
            pose.start += pose.along * (d - from);
            return pose;
        }
        from += BONE_LENGTH[bone];
    }
    return {};
}

float Smoothstep(float low, float high, float x) {
    const float t = std::clamp((x - low) / (high - low), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Each arm a tapering, flattened tube from the centre to its tip; the five overlap in the
// middle. Bone 0 is the hub, then two a arm in arm order.
lumo::gfx::MeshData SeastarMesh() {
    lumo::gfx::MeshData data;
    for (int arm = 0; arm < ARMS; ++arm) {
        const auto first = static_cast<std::uint32_t>(data.positions.size());
        // Index 0 is the hub, so arm 2 has bones 5 and 6.
        const auto bone0 = static_cast<std::uint16_t>(1 + arm * BONES);
        for (int ring = 0; ring < RINGS; ++ring) {
            const float d = ARM_LENGTH * static_cast<float>(ring) / (RINGS - 1);
            const Pose spine = SpineAt(arm, d);
            const float width =
                glm::mix(ROOT_HALF_WIDTH, TIP_HALF_WIDTH, std::pow(d / ARM_LENGTH, 0.8f));
            const float height = THICKNESS * width;
            // The two blends cover 0.05 to 0.11 and 0.21 to 0.27. As they do not overlap,
            // `toSecond` leaves 0 only after `toFirst` has reached 1, which keeps the weights
            // below from going negative; they sum to 1. At d = 0.08 the hub and the first bone
            // have half each.
            const float toFirst = Smoothstep(HUB_REACH - BLEND, HUB_REACH + BLEND, d);
            const float toSecond = Smoothstep(HUB_REACH + BONE_LENGTH[0] - BLEND,
                                              HUB_REACH + BONE_LENGTH[0] + BLEND, d);
            for (int side = 0; side < SIDES; ++side) {
                const float a = 6.2831853f * static_cast<float>(side) / SIDES;
                const float c = std::cos(a), s = std::sin(a);
                data.positions.push_back(spine.start + spine.across * (c * width) +
                                         spine.up * (s * height));
                // An ellipse's normal scales each axis by the other one's half-size; reusing the
                // position's direction would tilt the shading on the flattened sides.
                data.normals.push_back(
                    glm::normalize(spine.across * (c * height) + spine.up * (s * width)));
                data.joints.emplace_back(0, bone0, bone0 + 1, 0);
                data.weights.emplace_back(1.0f - toFirst, toFirst - toSecond, toSecond, 0.0f);
            }
        }
        for (int ring = 0; ring + 1 < RINGS; ++ring)
            for (int side = 0; side < SIDES; ++side) {
                // The last side wraps round to the first vertex of its ring; with no uvs there is
                // no seam to duplicate.
                const std::uint32_t a = first + ring * SIDES + side;
                const std::uint32_t b = first + ring * SIDES + (side + 1) % SIDES;
                const std::uint32_t c = a + SIDES, d = b + SIDES;
                data.indices.insert(data.indices.end(), {a, b, c, b, d, c});
            }
    }
    return data;
}

}  // namespace

SeastarRig BuildSeastarRig(lumo::Scene& scene, std::shared_ptr<lumo::gfx::Material> material,
                           glm::vec3 at, float yaw) {
    SeastarRig rig;
    rig.root = &scene.CreateObject("Seastar");
    lumo::Transform& root = rig.root->GetTransform();
    // The root is placed before the bones are made, because their world poses are worked out
    // through its transform.
    root.SetPosition(at);
    root.SetEulerAngles({0, yaw, 0});

    lumo::GameObject& hub = scene.CreateObject("Arms");
    hub.GetTransform().SetParent(&root, false);
    rig.arms = &hub.AddComponent<lumo::Rigidbody>();
    rig.arms->SetMass(0.6f);
    hub.AddComponent<lumo::BoxCollider>().SetSize({0.2f, 0.05f, 0.2f});

    // This order is what the vertices' joint indices refer to: the hub first, then arm by arm from
    // the inside out.
    std::vector<lumo::Transform*> bones{&hub.GetTransform()};
    for (int arm = 0; arm < ARMS; ++arm) {
        lumo::Transform* parent = &hub.GetTransform();
        lumo::Rigidbody* parentBody = rig.arms;
        for (int bone = 0; bone < BONES; ++bone) {
            const Pose pose = BonePose(arm, bone);
            lumo::GameObject& object =
                scene.CreateObject("Arm" + std::to_string(arm) + "Bone" + std::to_string(bone));
            lumo::Transform& transform = object.GetTransform();
            transform.SetParent(parent, false);
            // BonePose answers in the root's space, not the parent bone's, so the pose goes
            // through the root to the world.
            transform.SetPosition(root.TransformPoint(pose.start));
            transform.SetRotation(root.Rotation() * pose.Rotation());
            auto& body = object.AddComponent<lumo::Rigidbody>();
            body.SetMass(0.15f);
            auto& capsule = object.AddComponent<lumo::CapsuleCollider>();
            capsule.SetSize(0.03f, BONE_LENGTH[bone]);
            // The object's origin is the bone's inner end, where its joint sits, so the capsule is
            // shifted half its length along +y.
            capsule.SetCenter({0, 0.5f * BONE_LENGTH[bone], 0});
            lumo::Joint* joint = nullptr;
            if (bone == 0) {
                auto& shoulder = object.AddComponent<lumo::ConeTwistJoint>();
                shoulder.swingSpan1 = shoulder.swingSpan2 = 35.0f;
                shoulder.twistSpan = 8.0f;
                joint = &shoulder;
            } else {
                auto& elbow = object.AddComponent<lumo::HingeJoint>();
                elbow.useLimits = true;
                elbow.minAngle = -50.0f;
                elbow.maxAngle = 50.0f;
                joint = &elbow;
            }
            // In the bone's own axes, +y runs along it, for the shoulder to twist about, and +x
            // lies flat across it, so the elbow bends in the arm's upright plane.
            joint->axis = bone == 0 ? vec3(0, 1, 0) : vec3(1, 0, 0);
            joint->SetConnectedBody(parentBody);
            bones.push_back(&transform);
            parent = &transform;
            parentBody = &body;
        }
    }

    lumo::GameObject& body = scene.CreateObject("Body");
    body.GetTransform().SetParent(&root, false);
    rig.skin = &body.AddComponent<lumo::SkinnedMeshRenderer>();
    rig.skin->mesh = std::make_shared<lumo::gfx::Mesh>(SeastarMesh(), "Seastar",
                                                       lumo::gfx::MeshOptions{.keepData = true});
    rig.skin->SetSharedMaterial(std::move(material));
    rig.skin->bones = bones;
    const glm::mat4& bodyToWorld = body.GetTransform().LocalToWorldMatrix();
    // At rest a bone's matrix times its bind pose gives back `bodyToWorld`, so the skin starts
    // exactly as SeastarMesh built it. Taken after a bone has moved, it would fix the bent shape
    // as the rest shape.
    for (const lumo::Transform* bone : bones)
        rig.skin->bindposes.push_back(glm::inverse(bone->LocalToWorldMatrix()) * bodyToWorld);
    return rig;
}

}  // namespace scenes::content
