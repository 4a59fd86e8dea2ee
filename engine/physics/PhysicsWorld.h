#pragma once
#include <memory>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Engine.h"

class btBroadphaseInterface;
class btCollisionDispatcher;
class btCollisionObject;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btSequentialImpulseConstraintSolver;

namespace lumo {

class Collider;
class Joint;
class Rigidbody;

// The Bullet world of the bodies, colliders and joints enabled while it exists. The engine
// steps it once per fixed step, after that step's fixed updates, by the fixed-step interval:
// kinematic bodies and triggers take their transforms' poses, the world moves, dynamic bodies
// write their poses back, and triggers entered in that step call OnTriggerEnter. One world
// exists at a time, kept by the host (the player, a test) from before its scenes load.
class PhysicsWorld final : public FrameSystem {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Null when there is none.
    static PhysicsWorld* Current() { return current; }

    glm::vec3 Gravity() const;
    void SetGravity(glm::vec3 acceleration);

    void RunFrameStage(FrameStage stage) override;
    // One step of `seconds`, as the fixed update runs it.
    void Step(float seconds);

private:
    friend class Collider;
    friend class Rigidbody;
    friend class Joint;
    friend class CharacterController;

    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(Joint& joint);
    void Remove(Joint& joint);
    void MarkChanged() { changed = true; }

    // Puts what was enabled, changed or disabled since the last step into the world.
    void Build();
    void Detach(Collider& collider);
    void PlaceAlone(Collider& collider);
    void BuildBody(Rigidbody& body);
    void BuildJoint(Joint& joint);
    void DropJoint(Joint& joint);
    void PlaceMovedTransforms();
    void WriteBackPoses();
    void ReportTriggers();
    void NotifyTrigger(Collider& self, Collider& other);

    Engine& engine;
    std::unique_ptr<btDefaultCollisionConfiguration> configuration;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btBroadphaseInterface> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;

    std::vector<Rigidbody*> bodies;  // parents before children once built
    std::vector<Collider*> colliders;
    std::vector<Joint*> joints;
    // (trigger, other) pairs overlapping after the last step and after this one, sorted (a body
    // of several shapes touches in several manifolds), and those new in this step; kept for
    // their storage.
    using ColliderPair = std::pair<Collider*, Collider*>;
    std::vector<ColliderPair> touching, nowTouching, entered;
    bool changed = false;

    static inline PhysicsWorld* current = nullptr;
};

}  // namespace lumo
