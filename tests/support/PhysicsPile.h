#pragma once
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include <glm/gtx/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"

// Physics content shared by the tests and bench/: a jointed starfish rig, and a pen of bodies
// stirred by a kinematic paddle.
namespace lumo::test {

// A kinematic hub with five arms of two capsule bones each, every bone a child of the one before
// and jointed to it at its top (a cone-twist joint at the hub, a hinge at the elbow). The bones
// lie flat, their local y axes pointing out of the hub.
struct Starfish {
    static constexpr int ARMS = 5;
    static constexpr int BONES = 2;
    static constexpr float BONE_LENGTH = 1.0f;
    Rigidbody* hub = nullptr;
    std::array<std::array<Transform*, BONES>, ARMS> bones{};
};

inline Starfish BuildStarfish(Scene& scene, glm::vec3 at) {
    Starfish rig;
    GameObject& hub = scene.CreateObject("Hub");
    hub.GetTransform().SetPosition(at);
    rig.hub = &hub.AddComponent<Rigidbody>();
    rig.hub->SetKinematic(true);
    hub.AddComponent<SphereCollider>().SetRadius(0.3f);
    for (int arm = 0; arm < Starfish::ARMS; ++arm) {
        const float angle = glm::radians(72.0f * static_cast<float>(arm));
        const glm::vec3 out(std::cos(angle), 0, std::sin(angle));
        Transform* parent = &hub.GetTransform();
        Rigidbody* parentBody = rig.hub;
        for (int bone = 0; bone < Starfish::BONES; ++bone) {
            GameObject& object =
                scene.CreateObject("Arm" + std::to_string(arm) + "Bone" + std::to_string(bone));
            Transform& transform = object.GetTransform();
            transform.SetParent(parent, false);
            transform.SetPosition(at +
                                  out * (0.8f + static_cast<float>(bone) * Starfish::BONE_LENGTH));
            transform.SetRotation(glm::rotation(glm::vec3(0, -1, 0), out));
            Rigidbody& body = object.AddComponent<Rigidbody>();
            object.AddComponent<CapsuleCollider>().SetSize(0.1f, Starfish::BONE_LENGTH);
            Joint& joint = bone == 0 ? static_cast<Joint&>(object.AddComponent<ConeTwistJoint>())
                                     : object.AddComponent<HingeJoint>();
            joint.anchor = {0, 0.5f * Starfish::BONE_LENGTH, 0};
            joint.SetConnectedBody(parentBody);
            rig.bones[arm][bone] = &transform;
            parent = &transform;
            parentBody = &body;
        }
    }
    return rig;
}

// `count` boxes, balls and capsules dropped in layers into a walled 10 x 10 pen, with a
// kinematic paddle across it that keeps them moving when turned.
struct Pen {
    Transform* paddle = nullptr;
    std::vector<Rigidbody*> bodies;
};

inline Pen BuildPen(Scene& scene, int count) {
    Pen pen;
    auto wall = [&](const char* name, glm::vec3 position, glm::vec3 size) {
        GameObject& object = scene.CreateObject(name);
        object.GetTransform().SetPosition(position);
        object.AddComponent<BoxCollider>().SetSize(size);
    };
    wall("Floor", {0, -0.5f, 0}, {12, 1, 12});
    wall("WallEast", {5.5f, 2, 0}, {1, 4, 12});
    wall("WallWest", {-5.5f, 2, 0}, {1, 4, 12});
    wall("WallNorth", {0, 2, 5.5f}, {12, 4, 1});
    wall("WallSouth", {0, 2, -5.5f}, {12, 4, 1});
    GameObject& paddle = scene.CreateObject("Paddle");
    paddle.GetTransform().SetPosition({0, 0.5f, 0});
    paddle.AddComponent<Rigidbody>().SetKinematic(true);
    paddle.AddComponent<BoxCollider>().SetSize({9, 1, 0.4f});
    pen.paddle = &paddle.GetTransform();
    for (int i = 0; i < count; ++i) {
        GameObject& object = scene.CreateObject("Body" + std::to_string(i));
        const int row = i % 64;
        object.GetTransform().SetPosition({-3.5f + static_cast<float>(row % 8),
                                           1.5f + 1.2f * static_cast<float>(i / 64),
                                           -3.5f + static_cast<float>(row / 8)});
        pen.bodies.push_back(&object.AddComponent<Rigidbody>());
        switch (i % 3) {
            case 0: object.AddComponent<BoxCollider>().SetSize(glm::vec3(0.6f)); break;
            case 1: object.AddComponent<SphereCollider>().SetRadius(0.3f); break;
            default: object.AddComponent<CapsuleCollider>().SetSize(0.2f, 0.8f); break;
        }
    }
    return pen;
}

}  // namespace lumo::test
